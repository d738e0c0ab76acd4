#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <utility>

#include "launcher/platform/in_place_file.h"
#include "launcher/platform/system_message_win32.h"

namespace launcher {
namespace {

HANDLE Handle(std::intptr_t native) { return reinterpret_cast<HANDLE>(native); }

}  // namespace

void InPlaceFile::Close() {
  if (is_open()) CloseHandle(Handle(std::exchange(native_, kClosed)));
}

LockAttempt LockFailure(unsigned long error) {
  if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) return {FileLock::Held, {}};
  const bool no_locks = error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION;
  return {no_locks ? FileLock::Unsupported : FileLock::Failed, SystemMessage(error)};
}

// The whole range a file can have, so the lock covers the file whatever its size.
LockAttempt InPlaceFile::TryLockExclusive() {
  if (!is_open()) return LockFailure(ERROR_INVALID_HANDLE);
  OVERLAPPED from_the_start = {};
  if (LockFileEx(Handle(native_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                 &from_the_start)) {
    return {FileLock::Taken, {}};
  }
  return LockFailure(GetLastError());
}

// The C runtime's descriptor in text mode: "\n" is written as CR LF whatever _fmode says.
std::FILE* InPlaceFile::ReleaseAsTextStream() {
  if (!is_open()) return nullptr;
  const std::intptr_t handle = std::exchange(native_, kClosed);
  const int fd = _open_osfhandle(handle, _O_WRONLY | _O_TEXT);
  if (fd == -1) {
    CloseHandle(Handle(handle));
    return nullptr;
  }
  std::FILE* stream = _fdopen(fd, "wt");
  if (stream == nullptr) _close(fd);  // closes the handle with it
  return stream;
}

}  // namespace launcher
