/*
 * Checks the job count over a table of thread and memory pairs, with values on both sides of a
 * division boundary and zero for either input.
 */
#include "launcher/steps/job_count.h"

#include <gtest/gtest.h>

namespace launcher {
namespace {

// The memory division truncates: 4'999'999'999 bytes still give 1 job, and 17'179'869'184 give 6,
// below the 16 threads.
TEST(JobCount, TheSmallerOfThreadsAndMemoryInUnitsOfTwoAndAHalfGigabytes) {
  const struct {
    unsigned threads;
    std::uint64_t memory;
    unsigned jobs;
  } cases[] = {
      {16, 17'179'869'184, 6},  // 16 GiB
      {4, 64'000'000'000, 4},
      {32, 8'000'000'000, 3},
      {8, 2'499'999'999, 1},
      {8, 2'500'000'000, 1},
      {8, 4'999'999'999, 1},
      {8, 5'000'000'000, 2},
      {0, 64'000'000'000, 1},  // unknown thread count
      {16, 0, 1},              // unknown memory
      {1, 1'000'000'000'000, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(JobCount(c.threads, c.memory), c.jobs) << c.threads << " " << c.memory;
}

}  // namespace
}  // namespace launcher
