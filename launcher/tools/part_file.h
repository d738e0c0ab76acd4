// The temporary file a download streams into: the destination's path with ".part" appended. It
// is removed when its owner goes away unless it was moved into place.
#ifndef ORVANE_LAUNCHER_TOOLS_PART_FILE_H
#define ORVANE_LAUNCHER_TOOLS_PART_FILE_H

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "launcher/tools/part_file_output.h"

namespace launcher {

class PartFile {
 public:
  explicit PartFile(const std::filesystem::path& destination);
  ~PartFile();
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  const std::filesystem::path& path() const { return path_; }
  bool is_open() const { return out_.is_open(); }

  // Creates the destination's parent folders (errors ignored) and a new, empty part file in place
  // of whatever an earlier attempt (or anyone else) left at its path, never writing through a link.
  bool Open();
  bool Write(const char* bytes, std::size_t count);

  // Closes the file and, when `received` matches the expected total (0: unknown, anything goes),
  // moves it over the destination. False with the player's message otherwise.
  bool Commit(const std::string& url, std::uint64_t received, std::uint64_t total, std::string& error);

 private:
  std::filesystem::path destination_;
  std::filesystem::path path_;
  PartFileOutput out_;
  bool write_failed_ = false;
  bool moved_ = false;
};

}  // namespace launcher

#endif
