/*
 * Multiplies the system's count of physical pages by the page size.
 */
#include <unistd.h>

#include "launcher/platform/physical_memory.h"

namespace launcher {

std::uint64_t PhysicalMemoryBytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGE_SIZE);
  // sysconf gives -1 when it cannot say, which the casts below would turn into a huge number.
  if (pages <= 0 || page_size <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size);
}

}  // namespace launcher
