/*
 * Classifies a path from its Win32 attributes, ruling out links before it trusts the directory
 * bit.
 */
#include "launcher/platform/file_calls_win32.h"
#include "launcher/platform/file_kind.h"
#include "launcher/platform/link_tag_win32.h"

namespace launcher {

FileKind KindOf(const std::filesystem::path& path) {
  const DWORD attributes = FileAttributesAt(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return FileKind::Unreadable;
  // A junction carries FILE_ATTRIBUTE_DIRECTORY too, so tested after the next line it would pass
  // as RealFolder.
  if (IsLinkAt(path, attributes)) return FileKind::Link;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return FileKind::RealFolder;
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return FileKind::Other;
  return FileKind::RegularFile;
}

}  // namespace launcher
