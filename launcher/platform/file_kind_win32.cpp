// The attributes alone do not tell a link from other reparse points (a deduplicated or cloud file
// carries one too), so the reparse tag is read from the directory entry.
#include <windows.h>

#include "launcher/platform/file_kind.h"
#include "launcher/platform/unique_handle_win32.h"

namespace launcher {
namespace {

bool IsLinkTag(const std::filesystem::path& path) {
  WIN32_FIND_DATAW data{};
  UniqueFindHandle find(FindFirstFileExW(path.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0));
  // A reparse point whose tag cannot be read is treated as a link: never followed.
  if (!find) return true;
  return data.dwReserved0 == IO_REPARSE_TAG_SYMLINK || data.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT;
}

}  // namespace

FileKind KindOf(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return FileKind::Unreadable;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && IsLinkTag(path)) return FileKind::Link;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return FileKind::RealFolder;
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return FileKind::Other;
  return FileKind::RegularFile;
}

}  // namespace launcher
