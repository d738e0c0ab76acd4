/*
 * Asks GlobalMemoryStatusEx, which fails unless dwLength holds the structure's size beforehand.
 */
#include <windows.h>

#include "launcher/platform/physical_memory.h"

namespace launcher {

std::uint64_t PhysicalMemoryBytes() {
  MEMORYSTATUSEX status = {};
  status.dwLength = sizeof(status);
  if (!GlobalMemoryStatusEx(&status)) return 0;
  return status.ullTotalPhys;
}

}  // namespace launcher
