// Waiting in tests for something another process or thread does: the condition is asked every few
// milliseconds until it holds, and a limit makes a broken run fail its test instead of hanging it.
#ifndef ORVANE_TESTING_WAIT_UNTIL_H
#define ORVANE_TESTING_WAIT_UNTIL_H

#include <chrono>
#include <functional>

namespace testing_support {

// True as soon as `condition` holds; false once `limit` has passed without it.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(60));

}  // namespace testing_support

#endif
