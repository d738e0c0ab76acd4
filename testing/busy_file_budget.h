// A shorter wait for files another program holds (launcher/platform/busy_file_wait.h), for the
// tests that hold one on purpose and need not wait the product's 10 s for the refusal.
#ifndef ORVANE_TESTING_BUSY_FILE_BUDGET_H
#define ORVANE_TESTING_BUSY_FILE_BUDGET_H

#include <chrono>

#include "launcher/platform/busy_file_wait.h"

namespace testing_support {

// Sets the budget while it lives and puts the one before back when it goes.
class ScopedBusyFileBudget {
 public:
  explicit ScopedBusyFileBudget(std::chrono::milliseconds budget) : before_(launcher::BusyFileBudget()) {
    launcher::SetBusyFileBudget(budget);
  }
  ~ScopedBusyFileBudget() { launcher::SetBusyFileBudget(before_); }
  ScopedBusyFileBudget(const ScopedBusyFileBudget&) = delete;
  ScopedBusyFileBudget& operator=(const ScopedBusyFileBudget&) = delete;

 private:
  std::chrono::milliseconds before_;
};

}  // namespace testing_support

#endif
