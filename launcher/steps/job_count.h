// How many compiler jobs the build runs at once. Compiling recompiled game code takes a lot of
// memory per job, so memory limits the count as well as the processor does.
#ifndef ORVANE_LAUNCHER_STEPS_JOB_COUNT_H
#define ORVANE_LAUNCHER_STEPS_JOB_COUNT_H

#include <cstdint>

namespace launcher {

// One job per 2 500 000 000 bytes of physical memory, never more jobs than hardware threads, and
// at least one. Either figure may be 0 for unknown.
unsigned JobCount(unsigned hardware_threads, std::uint64_t physical_memory);

}  // namespace launcher

#endif
