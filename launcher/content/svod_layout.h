// Where the bytes of a Games on Demand (SVOD) package's data lie in its data files.
//
// The data is cut into 4096-byte blocks. Each data file carries 41,412 blocks of it, stored after
// one leading hash block as groups of 205 blocks: a hash block, then 204 data blocks. The hash
// blocks are skipped, never verified.
#ifndef ORVANE_LAUNCHER_CONTENT_SVOD_LAYOUT_H
#define ORVANE_LAUNCHER_CONTENT_SVOD_LAYOUT_H

#include <cstdint>
#include <filesystem>
#include <optional>

namespace launcher {

constexpr std::uint64_t kSvodBlockSize = 0x1000;
constexpr std::uint64_t kSvodBlocksPerFile = 41412;
constexpr std::uint64_t kSvodBytesPerFile = kSvodBlocksPerFile * kSvodBlockSize;  // 0xA1C4000
constexpr std::uint64_t kSvodDataBlocksPerGroup = 204;
constexpr std::uint64_t kSvodGroupSize = 205 * kSvodBlockSize;  // 0xCD000
constexpr std::uint64_t kSvodFirstDataPosition = 0x2000;

// One stretch of data stored contiguously in one data file.
struct SvodRun {
  std::uint64_t file = 0;      // index of the data file (Data0000 is 0)
  std::uint64_t position = 0;  // byte position in that file
  std::uint64_t length = 0;    // bytes from there before the next hash block
};

// The run that holds data position `offset`.
SvodRun MapSvodOffset(std::uint64_t offset);

// Packages bought from the console's store set the enhanced-layout bit of the SVOD features in
// the package header (package_fields.h); their data starts with the file system's volume
// descriptor instead of the 0x10000 bytes before it. This reading is checked against packages our
// own builder writes from those rules; no store package was at hand to compare with.
//
// For a package in the enhanced layout, how far the file system's addresses lie ahead of the data
// positions: (data block offset - 1) x 4096. Nothing for the ordinary layout or an unreadable header.
std::optional<std::int64_t> EnhancedLayoutShift(const std::filesystem::path& package);

}  // namespace launcher

#endif
