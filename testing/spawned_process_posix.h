// A program a test starts by itself (not through the launcher's runner) because it must signal it:
// Ctrl+C in a terminal is a SIGINT to the program. Its standard output and error go to one file.
#ifndef ORVANE_TESTING_SPAWNED_PROCESS_POSIX_H
#define ORVANE_TESTING_SPAWNED_PROCESS_POSIX_H

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class SpawnedProcess {
 public:
  // Throws std::runtime_error when the program cannot be started.
  SpawnedProcess(const std::vector<std::string>& arguments, const std::filesystem::path& output);
  ~SpawnedProcess();  // kills the program if it still runs, and reaps it
  SpawnedProcess(const SpawnedProcess&) = delete;
  SpawnedProcess& operator=(const SpawnedProcess&) = delete;

  void Interrupt() const;  // what Ctrl+C does
  void Kill() const;       // SIGKILL: no handler runs, as when the machine loses power to the program
  // Waits for the end: the exit code, or 128 + the signal that ended it.
  int Wait();

 private:
  pid_t pid_ = -1;
};

}  // namespace testing_support

#endif
