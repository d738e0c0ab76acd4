// A regular file opened for reading. Anything else (a folder, a FIFO, a socket, a device such as
// /dev/zero or NUL) is refused at the open, so that a reader never blocks on a pipe with no writer
// or reads forever from a device. The type is checked on what was opened, not on the path before
// opening, so nothing can be swapped in between.
//
// Other programs may go on reading, writing, renaming or deleting the file while we hold it
// (players keep their images open elsewhere). Reads carry their own position, so one file can
// serve reads at any offsets.
//
// Defined in read_only_file.cpp (the portable loop of ReadAt) and read_only_file_posix.cpp /
// read_only_file_win32.cpp.
#ifndef ORVANE_LAUNCHER_PLATFORM_READ_ONLY_FILE_H
#define ORVANE_LAUNCHER_PLATFORM_READ_ONLY_FILE_H

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace launcher {

class ReadOnlyFile {
 public:
  virtual ~ReadOnlyFile() = default;

  // Up to `length` bytes at `position`: the count read, 0 at the end of the file, -1 on an error
  // (which LastReadErrorText words, if asked at once on the same thread).
  virtual std::int64_t ReadSome(std::uint64_t position, void* buffer, std::size_t length) = 0;
  // The size when it was opened.
  virtual std::uint64_t Size() const = 0;

  // Exactly `length` bytes at `position`; false on an error or when the file ends first.
  bool ReadAt(std::uint64_t position, void* buffer, std::size_t length);
};

// Nothing when the path cannot be opened or is not a regular file (links are followed).
std::unique_ptr<ReadOnlyFile> OpenRegularFile(const std::filesystem::path& path);
// The same, with the system's words (UTF-8) for why there is nothing in `why`: those of the call
// that failed, or those of the system's error for a folder or a device where a file should be.
std::unique_ptr<ReadOnlyFile> OpenRegularFile(const std::filesystem::path& path, std::string& why);

// The system's words (UTF-8) for the error of the ReadSome that has just returned -1 on this
// thread, read from the thread's last error before another system call replaces it.
std::string LastReadErrorText();

}  // namespace launcher

#endif
