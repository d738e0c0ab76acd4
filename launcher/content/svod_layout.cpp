/*
 * Translates positions in a package's data into places in its data files, and reads from the
 * package header how far the enhanced layout shifts addresses.
 */
#include "launcher/content/svod_layout.h"

#include "launcher/content/package_fields.h"
#include "launcher/platform/byte_order.h"
#include "launcher/platform/read_only_file.h"

namespace launcher {

// Offset 0xCC005 is block 204, the first of group 1, so its position is 0x2000 + 0xCD000 + 5 =
// 0xCF005.
SvodRun MapSvodOffset(std::uint64_t offset) {
  SvodRun run;
  run.file = offset / kSvodBytesPerFile;
  const std::uint64_t block = offset / kSvodBlockSize - run.file * kSvodBlocksPerFile;
  const std::uint64_t within = offset % kSvodBlockSize;
  const std::uint64_t group = block / kSvodDataBlocksPerGroup;
  const std::uint64_t in_group = block % kSvodDataBlocksPerGroup;
  run.position = kSvodFirstDataPosition + group * kSvodGroupSize + in_group * kSvodBlockSize + within;
  // A file's 41,412 blocks are exactly 203 groups, so a run ending with its group never passes the
  // file's end.
  run.length = (kSvodDataBlocksPerGroup - in_group) * kSvodBlockSize - within;
  return run;
}

std::optional<std::int64_t> EnhancedLayoutShift(const std::filesystem::path& package) {
  const std::unique_ptr<ReadOnlyFile> file = OpenRegularFile(package);
  unsigned char features = 0;
  unsigned char block_offset[3] = {};
  if (!file || !file->ReadAt(kSvodFeaturesField, &features, 1) ||
      !file->ReadAt(kSvodDataBlockOffsetField, block_offset, sizeof block_offset)) {
    return std::nullopt;
  }
  if ((features & kSvodEnhancedLayoutBit) == 0) return std::nullopt;
  // Signed, since a field of 0 gives -4096.
  const std::int64_t blocks = ReadLe24(block_offset);
  return (blocks - 1) * static_cast<std::int64_t>(kSvodBlockSize);
}

}  // namespace launcher
