/*
 * Builds the command line of the test child and polls, with short sleeps between, until a process
 * has ended or the wait runs out.
 */
#include "testing/processes.h"

#include <chrono>
#include <thread>

namespace testing_support {

std::wstring TestChildCommand(const std::wstring& arguments) {
  return L"\"" + TestChildPath().wstring() + L"\" " + arguments;
}

bool EndsAfterKill(long pid) {
  for (int wait = 0; wait < 50 && ProcessIsRunning(pid); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // Asks afresh, since the process may have ended during the last sleep.
  return !ProcessIsRunning(pid);
}

}  // namespace testing_support
