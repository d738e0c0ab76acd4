#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "launcher/platform/in_place_file.h"

namespace launcher {

void InPlaceFile::Close() {
  if (is_open()) ::close(static_cast<int>(std::exchange(native_, kClosed)));
}

LockAttempt LockFailure(unsigned long error) {
  const int code = static_cast<int>(error);
  if (code == EWOULDBLOCK) return {FileLock::Held, {}};
  const bool no_locks = code == ENOLCK || code == EOPNOTSUPP || code == ENOTSUP;
  return {no_locks ? FileLock::Unsupported : FileLock::Failed, std::generic_category().message(code)};
}

// flock, not fcntl's record locks: those belong to the process, so two runs in one process would
// not keep each other out, and closing any descriptor of the file would drop them.
LockAttempt InPlaceFile::TryLockExclusive() {
  if (!is_open()) return LockFailure(EBADF);
  while (::flock(static_cast<int>(native_), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) return LockFailure(static_cast<unsigned long>(errno));
  }
  return {FileLock::Taken, {}};
}

std::FILE* InPlaceFile::ReleaseAsTextStream() {
  if (!is_open()) return nullptr;
  const int fd = static_cast<int>(std::exchange(native_, kClosed));
  std::FILE* stream = ::fdopen(fd, "w");
  if (stream == nullptr) ::close(fd);
  return stream;
}

}  // namespace launcher
