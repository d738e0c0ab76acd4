/*
 * Drains whole series of waits and compares them with exact lists, without sleeping: first for
 * budgets passed in, then for the process-wide one, which a scoped override shortens until its
 * block ends.
 */
#include "launcher/platform/busy_file_wait.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/busy_file_budget.h"

namespace launcher {
namespace {

std::vector<long long> AllWaits(BusyFileWaits waits) {
  std::vector<long long> all;
  while (const std::optional<std::chrono::milliseconds> wait = waits.Next()) all.push_back(wait->count());
  return all;
}

// 10 ms, doubling to 500 ms a wait, until the waits add up to the budget.
TEST(BusyFileWaits, DoubleFromTenMillisecondsToHalfASecondUntilTheBudgetIsSpent) {
  std::vector<long long> ten_seconds = {10, 20, 40, 80, 160, 320};
  ten_seconds.insert(ten_seconds.end(), 18, 500);
  ten_seconds.push_back(370);  // 630 + 18 * 500 + 370 = 10 000
  // At 1500 ms the six doubling waits take 630 and one full wait 500, so 370 is left for the last;
  // a zero budget gives no wait.
  const struct {
    std::chrono::milliseconds budget;
    std::vector<long long> waits;
  } cases[] = {
      {std::chrono::milliseconds(10000), ten_seconds},
      {std::chrono::milliseconds(35), {10, 20, 5}},
      {std::chrono::milliseconds(1500), {10, 20, 40, 80, 160, 320, 500, 370}},
      {std::chrono::milliseconds(0), {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AllWaits(BusyFileWaits(c.budget)), c.waits) << c.budget.count() << " ms";
  }
}

TEST(BusyFileWaits, TakeTheProcessBudgetOfTheMomentTheyStart) {
  EXPECT_EQ(BusyFileBudget(), std::chrono::milliseconds(10000));
  {
    const testing_support::ScopedBusyFileBudget brief(std::chrono::milliseconds(35));
    // The constructor's default argument is evaluated at each call, so this one picks up 35 ms.
    EXPECT_EQ(AllWaits(BusyFileWaits()), (std::vector<long long>{10, 20, 5}));
  }
  EXPECT_EQ(BusyFileBudget(), std::chrono::milliseconds(10000));
}

}  // namespace
}  // namespace launcher
