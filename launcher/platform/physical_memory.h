// How much memory the machine has, which limits how many compiler jobs a build runs at once.
#ifndef ORVANE_LAUNCHER_PLATFORM_PHYSICAL_MEMORY_H
#define ORVANE_LAUNCHER_PLATFORM_PHYSICAL_MEMORY_H

#include <cstdint>

namespace launcher {

// The machine's total physical memory in bytes (not what is free now); 0 when the system cannot
// say.
std::uint64_t PhysicalMemoryBytes();

}  // namespace launcher

#endif
