/*
 * Takes a file's identity from lstat, which does not follow links: the device number is the
 * volume, the inode number the index.
 */
#include <sys/stat.h>

#include "launcher/update/file_identity.h"

namespace launcher {

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& entry) {
  struct stat status {};
  if (::lstat(entry.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
                      static_cast<std::uint64_t>(status.st_nlink)};
}

}  // namespace launcher
