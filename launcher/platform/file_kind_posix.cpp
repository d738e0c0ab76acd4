/*
 * Classifies a path from a single status query made on the entry itself, so a dangling link still
 * counts as a link.
 */
#include <system_error>

#include "launcher/platform/file_kind.h"

namespace launcher {

FileKind KindOf(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
  // A missing entry and an unreadable status both end here.
  if (error || !std::filesystem::exists(status)) return FileKind::Unreadable;
  if (std::filesystem::is_symlink(status)) return FileKind::Link;
  if (std::filesystem::is_directory(status)) return FileKind::RealFolder;
  if (std::filesystem::is_regular_file(status)) return FileKind::RegularFile;
  return FileKind::Other;
}

}  // namespace launcher
