/*
 * Tells links from other reparse points by the tag in the directory entry's dwReserved0, and looks
 * that entry up only when the attributes carry the reparse bit.
 */
#include "launcher/platform/link_tag_win32.h"

#include "launcher/platform/file_calls_win32.h"

namespace launcher {

bool IsLinkAt(const std::filesystem::path& path, DWORD attributes) {
  // INVALID_FILE_ATTRIBUTES has all its bits set, so the reparse test alone would let it through.
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return false;
  WIN32_FIND_DATAW data{};
  const UniqueFindHandle find = FindEntryAt(path, data);
  if (!find) return true;
  return data.dwReserved0 == IO_REPARSE_TAG_SYMLINK || data.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT;
}

}  // namespace launcher
