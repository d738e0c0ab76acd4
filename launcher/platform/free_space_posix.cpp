#include <sys/statvfs.h>

#include "launcher/platform/free_space.h"

namespace launcher {

bool QueryFreeBytes(const std::filesystem::path& folder, std::uint64_t& free_bytes) {
  struct statvfs info = {};
  if (statvfs(folder.empty() ? "." : folder.c_str(), &info) != 0) return false;
  // f_bavail, not f_bfree: the blocks reserved for the superuser are not the player's to use.
  free_bytes = static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
  return true;
}

}  // namespace launcher
