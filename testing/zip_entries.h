// Reads back a zip archive for tests: every entry's name and bytes, deflated entries inflated with
// zlib, each checked against the CRC-32 and sizes its central header gives. The archive must end
// with an end record without a comment (as the launcher's writer makes it) and have no zip64.
#ifndef ORVANE_TESTING_ZIP_ENTRIES_H
#define ORVANE_TESTING_ZIP_ENTRIES_H

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct ZipEntry {
  std::string name;
  std::uint16_t method = 0;  // 0 stored, 8 deflated
  std::string bytes;         // inflated
};

// None when the archive is damaged or an entry does not match its CRC-32 or sizes; `problem` then
// says what is wrong.
std::optional<std::vector<ZipEntry>> ReadZipEntries(const std::filesystem::path& archive, std::string& problem);

}  // namespace testing_support

#endif
