// The temporary file a download streams into: the destination's path with ".part" appended. It
// is removed when its owner goes away unless it was moved into place or kept for a later attempt
// to continue.
#ifndef ORVANE_LAUNCHER_TOOLS_PART_FILE_H
#define ORVANE_LAUNCHER_TOOLS_PART_FILE_H

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "launcher/platform/destination_writer.h"
#include "launcher/tools/part_file_output.h"

namespace launcher {

class PartFile {
 public:
  explicit PartFile(const std::filesystem::path& destination);
  ~PartFile();
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  // "<destination>.part".
  static std::filesystem::path PathFor(const std::filesystem::path& destination);

  const std::filesystem::path& path() const { return path_; }
  bool is_open() const { return out_.is_open() || appending_.is_open(); }
  // The bytes in the file: those it held when opened to append and those written since.
  std::uint64_t size() const { return size_; }

  // Creates the destination's parent folders (errors ignored) and a new, empty part file in place
  // of whatever an earlier attempt (or anyone else) left at its path, never writing through a link.
  bool Open();
  // Opens the part file an earlier attempt left, through the destination writer, to append to it.
  // False, with nothing open, unless it is a regular file of one name (not a link, not a file with
  // other hard links) of exactly `size` bytes.
  bool OpenToAppend(std::uint64_t size);
  bool Write(const char* bytes, std::size_t count);
  // The file stays when its owner goes away: a later attempt may continue it.
  void Keep() { kept_ = true; }

  // Closes the file and, when its size matches the expected total (0: unknown, anything goes),
  // moves it over the destination. False with the player's message otherwise.
  bool Commit(const std::string& url, std::uint64_t total, std::string& error);

 private:
  bool Close();

  std::filesystem::path destination_;
  std::filesystem::path path_;
  PartFileOutput out_;
  AppendingFile appending_;
  std::uint64_t size_ = 0;
  bool write_failed_ = false;
  bool moved_ = false;
  bool kept_ = false;
};

}  // namespace launcher

#endif
