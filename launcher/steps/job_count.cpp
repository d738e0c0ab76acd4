/*
 * Takes the smaller of a processor limit and a memory limit, each raised to at least one
 * beforehand.
 */
#include "launcher/steps/job_count.h"

#include <algorithm>

namespace launcher {
namespace {

constexpr std::uint64_t kBytesPerJob = 2'500'000'000;

}  // namespace

unsigned JobCount(unsigned hardware_threads, std::uint64_t physical_memory) {
  const std::uint64_t by_processor = std::max(hardware_threads, 1u);
  const std::uint64_t by_memory = std::max<std::uint64_t>(physical_memory / kBytesPerJob, 1);
  // The cast cannot lose bits, because the minimum is at most by_processor, which came from an
  // unsigned.
  return static_cast<unsigned>(std::min(by_processor, by_memory));
}

}  // namespace launcher
