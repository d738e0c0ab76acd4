/*
 * Hands out growing waits from a budget without sleeping itself; the default budget is one atomic
 * shared by the whole process.
 */
#include "launcher/platform/busy_file_wait.h"

#include <algorithm>
#include <atomic>

namespace launcher {
namespace {

std::atomic<std::chrono::milliseconds::rep> budget_ms{kBusyFileBudget.count()};

}  // namespace

void SetBusyFileBudget(std::chrono::milliseconds budget) { budget_ms = budget.count(); }

std::chrono::milliseconds BusyFileBudget() { return std::chrono::milliseconds(budget_ms.load()); }

std::optional<std::chrono::milliseconds> BusyFileWaits::Next() {
  if (left_ <= std::chrono::milliseconds::zero()) return std::nullopt;
  // With 35 ms: 10, 20, then min(40, 5) = 5, which leaves exactly zero.
  const std::chrono::milliseconds wait = std::min(next_, left_);
  left_ -= wait;
  next_ = std::min(next_ * 2, kBusyFileLongestWait);
  return wait;
}

}  // namespace launcher
