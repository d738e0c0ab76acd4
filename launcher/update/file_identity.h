// Which file a directory entry is, and how many names it has: two entries are the same file when
// their volume and index agree. The staging check uses it to find hard links whose other names lie
// outside the staging folder.
#ifndef ORVANE_LAUNCHER_UPDATE_FILE_IDENTITY_H
#define ORVANE_LAUNCHER_UPDATE_FILE_IDENTITY_H

#include <cstdint>
#include <filesystem>
#include <optional>

namespace launcher {

struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  std::uint64_t links = 0;  // names the file has, on any folder of its volume

  bool SameFile(const FileIdentity& other) const { return volume == other.volume && index == other.index; }
};

// The entry itself, a link is not followed. None when it cannot be read.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& entry);

}  // namespace launcher

#endif
