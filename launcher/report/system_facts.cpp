/*
 * Gathers the portable facts first, then has the platform's reader fill in the rest.
 */
#include "launcher/report/system_facts.h"

#include <thread>

#include "launcher/platform/free_space.h"
#include "launcher/platform/physical_memory.h"

namespace launcher {

SystemFacts ReadSystemFacts(const std::filesystem::path& install) {
  SystemFacts facts;
  facts.hardware_threads = std::thread::hardware_concurrency();
  facts.memory_bytes = PhysicalMemoryBytes();
  facts.install_free_bytes = FreeBytesAt(install);
  // Comes last: on Windows this replaces hardware_threads with a count over every group.
  ReadPlatformFacts(facts);
  return facts;
}

}  // namespace launcher
