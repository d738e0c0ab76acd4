// A file of a destination opened at its own place (DestinationWriter::OpenInPlace) instead of
// being written beside it and renamed over it: for a file that is in use while it is written (the
// build log, read by the player while a build runs) or that is only held (the install folder's
// lock). What it was opened as is a regular file of one name; whatever else stood at its place (a
// link, a pipe, a file with other names elsewhere) was replaced first.
//
// Defined in in_place_file.cpp (ownership) and in_place_file_posix.cpp / in_place_file_win32.cpp.
#ifndef ORVANE_LAUNCHER_PLATFORM_IN_PLACE_FILE_H
#define ORVANE_LAUNCHER_PLATFORM_IN_PLACE_FILE_H

#include <cstdint>
#include <cstdio>
#include <string>

namespace launcher {

enum class FileLock {
  Taken,
  Held,         // another open of the file holds it, in this process or another
  Unsupported,  // the file system keeps no locks at all (ENOLCK, ENOTSUP; ERROR_NOT_SUPPORTED, ERROR_INVALID_FUNCTION)
  Failed,       // the system would not lock this file
};

struct LockAttempt {
  FileLock outcome = FileLock::Failed;
  std::string system_text;  // Unsupported and Failed: the system's words (UTF-8), where there are any
};

// What a lock call that failed with the system's error (errno, or GetLastError) means.
LockAttempt LockFailure(unsigned long error);

// Owns the open file and closes it when destroyed. Move-only.
class InPlaceFile {
 public:
  InPlaceFile() = default;
  // Takes the platform's open file: a descriptor, or a HANDLE.
  explicit InPlaceFile(std::intptr_t native) : native_(native) {}
  ~InPlaceFile();
  InPlaceFile(InPlaceFile&& other) noexcept;
  InPlaceFile& operator=(InPlaceFile&& other) noexcept;
  InPlaceFile(const InPlaceFile&) = delete;
  InPlaceFile& operator=(const InPlaceFile&) = delete;

  bool is_open() const { return native_ != kClosed; }

  // The system's exclusive lock on the file (flock, LockFileEx), without waiting. It lasts until
  // the file is closed, and the system drops it when the process ends however it ends.
  LockAttempt TryLockExclusive();

  // Hands the file to a C stream for writing text: a line break reaches the disk as CR LF on
  // Windows. The stream owns the file afterwards, and this is closed; null (and closed) when no
  // stream could be made.
  std::FILE* ReleaseAsTextStream();

 private:
  void Close();

  static constexpr std::intptr_t kClosed = -1;  // also INVALID_HANDLE_VALUE
  std::intptr_t native_ = kClosed;
};

}  // namespace launcher

#endif
