// The file a download streams into, created fresh: whatever was at its path before (an earlier
// attempt's file, or a link someone put there) is removed first, and the new file is created
// exclusively and never through a link, so a download never writes into a file it did not create.
// Defined in part_file_output_posix.cpp and part_file_output_win32.cpp.
#ifndef ORVANE_LAUNCHER_TOOLS_PART_FILE_OUTPUT_H
#define ORVANE_LAUNCHER_TOOLS_PART_FILE_OUTPUT_H

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace launcher {

class PartFileOutput {
 public:
  PartFileOutput() = default;
  ~PartFileOutput();
  PartFileOutput(const PartFileOutput&) = delete;
  PartFileOutput& operator=(const PartFileOutput&) = delete;

  // Removes what is at `path` (a link itself, never what it points to) and creates an empty file
  // there. False when either cannot be done; nothing is then open.
  bool Create(const std::filesystem::path& path);
  bool is_open() const { return native_ != kClosed; }
  // All the bytes, or false.
  bool Write(const char* bytes, std::size_t count);
  // False when the file was not open or the system reports that the data may not be on disk.
  bool Close();

 private:
  static constexpr std::intptr_t kClosed = -1;  // also INVALID_HANDLE_VALUE
  std::intptr_t native_ = kClosed;              // a descriptor, or a HANDLE
};

}  // namespace launcher

#endif
