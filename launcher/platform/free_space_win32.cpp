#include "launcher/platform/file_calls_win32.h"
#include "launcher/platform/free_space.h"

namespace launcher {

bool QueryFreeBytes(const std::filesystem::path& folder, std::uint64_t& free_bytes) {
  ULARGE_INTEGER available = {};  // what this user may use, quotas included
  if (!FreeBytesAvailableAt(folder, available)) return false;
  free_bytes = available.QuadPart;
  return true;
}

}  // namespace launcher
