/*
 * Finds the running executable through /proc and marks it with a flock that lasts as long as the
 * returned token.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <system_error>

#include "own_process.h"

namespace rf2 {

std::filesystem::path OwnExecutablePath() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : path;
}

unsigned long OwnProcessId() { return static_cast<unsigned long>(getpid()); }

std::shared_ptr<void> HoldExecutable(const std::filesystem::path& executable) {
  // O_CLOEXEC keeps the descriptor, and with it the lock, from passing to a program started by
  // exec.
  const int fd = open(executable.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  // LOCK_NB makes a second copy fail at once instead of waiting for the first to end.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return nullptr;
  }
  // The descriptor itself is the token; closing it lets go of the lock.
  return std::shared_ptr<void>(new int(fd), [](void* token) {
    int* held = static_cast<int*>(token);
    close(*held);
    delete held;
  });
}

}  // namespace rf2
