#include <windows.h>

#include "launcher/platform/free_space.h"

namespace launcher {

bool QueryFreeBytes(const std::filesystem::path& folder, std::uint64_t& free_bytes) {
  ULARGE_INTEGER available = {};  // what this user may use, quotas included
  if (!GetDiskFreeSpaceExW(folder.empty() ? nullptr : folder.c_str(), &available, nullptr, nullptr)) return false;
  free_bytes = available.QuadPart;
  return true;
}

}  // namespace launcher
