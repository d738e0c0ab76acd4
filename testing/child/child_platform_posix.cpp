/*
 * Starts copies of the running program with fork and exec, lists the environment and holds a file
 * under a flock, for systems with /proc. Both public start functions go through Start, which
 * returns as soon as the fork succeeds and never waits for the child. A true result therefore does
 * not prove that the exec worked.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "testing/child/child_platform.h"

extern char** environ;

namespace test_child {

void PrepareOutput() {}

long OwnProcessId() { return static_cast<long>(getpid()); }

namespace {

bool Start(const char* mode, bool own_group) {
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    // Done in the child before the exec, so the new program is already in its own group when its
    // main begins.
    if (own_group) setpgid(0, 0);
    execl("/proc/self/exe", "orvane_test_child", mode, static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit skips the exit handlers and stdio flush, which would
    // write the parent's buffered output a second time.
    _exit(127);
  }
  return true;
}

}  // namespace

bool StartSelf(const char* mode) { return Start(mode, false); }

bool StartSelfInOwnGroup(const char* mode) { return Start(mode, true); }

void ReleaseOutput() {
  close(STDOUT_FILENO);
  close(STDERR_FILENO);
}

// The runner puts its own pipe over a child's standard output and error.
void KeepOutputFromChildren() {}

std::vector<std::string> EnvironmentEntries() {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
  return entries;
}

bool HoldFile(const char* path, const std::function<void()>& while_held) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // LOCK_NB makes a lock held elsewhere fail at once instead of blocking. Closing fd below drops
  // the lock.
  const bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (locked) while_held();
  close(fd);
  return locked;
}

}  // namespace test_child
