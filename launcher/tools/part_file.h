// The temporary file a download streams into: the destination's path with ".part" appended. It
// is removed when its owner goes away unless it was moved into place.
#ifndef ORVANE_LAUNCHER_TOOLS_PART_FILE_H
#define ORVANE_LAUNCHER_TOOLS_PART_FILE_H

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace launcher {

class PartFile {
 public:
  explicit PartFile(const std::filesystem::path& destination);
  ~PartFile();
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  const std::filesystem::path& path() const { return path_; }
  bool is_open() const { return out_.is_open(); }

  // Creates the destination's parent folders (errors ignored) and opens the file empty, replacing
  // what an earlier attempt left.
  bool Open();
  bool Write(const char* bytes, std::size_t count);

  // Closes the file and, when `received` matches the expected total (0: unknown, anything goes),
  // moves it over the destination. False with the player's message otherwise.
  bool Commit(const std::string& url, std::uint64_t received, std::uint64_t total, std::string& error);

 private:
  std::filesystem::path destination_;
  std::filesystem::path path_;
  std::ofstream out_;
  bool moved_ = false;
};

}  // namespace launcher

#endif
