// The directory of a zip archive: every entry's names, sizes, method and where its data lies, read
// before anything of it is unpacked. The self-install refuses a package by its names before the
// system tar unpacks it; where there is no system tar, the launcher unpacks from this directory
// itself. Names come from the central directory and, for each entry, from the local header it
// points to (a reader that streams the archive sees only those), so a name hidden in either is
// found.
#ifndef ORVANE_LAUNCHER_TOOLS_ZIP_NAMES_H
#define ORVANE_LAUNCHER_TOOLS_ZIP_NAMES_H

#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace launcher {

struct ZipEntryInfo {
  std::string name;        // from the central directory
  std::string local_name;  // from the local header it points to
  std::uint16_t flags = 0;
  std::uint16_t method = 0;  // 0 stored, 8 deflated
  std::uint32_t crc32 = 0;
  std::uint64_t size = 0;    // unpacked
  std::uint64_t packed = 0;  // the data's bytes in the archive
  std::uint64_t local_at = 0;
  std::uint64_t data_at = 0;               // after the local header; the data ends before the next header
  std::optional<std::uint32_t> unix_mode;  // where the archive was made on a Unix
};

// The entries in directory order. None when the bytes are not one whole zip archive as its end
// record describes it: no end record, an archive split over several disks, a directory or header
// outside the file or damaged, local headers that overlap or lie after the directory, an entry's
// data that runs into the next header or the directory, an entry count that does not match. Zip64
// archives are read.
std::optional<std::vector<ZipEntryInfo>> ReadZipDirectory(std::istream& in, std::uint64_t size);
std::optional<std::vector<ZipEntryInfo>> ReadZipDirectory(const std::filesystem::path& archive);

// Every name, in directory order, a local name only when it differs from its central one. None when
// ReadZipDirectory has none.
std::optional<std::vector<std::string>> ReadZipNames(std::istream& in, std::uint64_t size);
std::optional<std::vector<std::string>> ReadZipNames(const std::filesystem::path& archive);

}  // namespace launcher

#endif
