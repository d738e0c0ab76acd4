// Writes Games on Demand packages for tests: the package file (an STFS-style header with the
// fields the launcher reads) and "<name>.data/Data0000...", the file system's bytes split over
// data files of 41,412 blocks, each after a leading hash block and grouped as one hash block and
// 204 data blocks. Hash blocks are filled with 'H' so a read that lands in one shows.
//
// Two layouts: the one conversion tools write, where data position p holds the file system's
// address p; and the enhanced layout of store-bought packages, where the header sets the
// enhanced-layout bit and a data block offset B, and the data starts at address (B - 1) x 4096.
// Store packages have B = 17: their data starts at the volume descriptor (address 0x10000).
#ifndef ORVANE_TESTING_SVOD_WRITER_H
#define ORVANE_TESTING_SVOD_WRITER_H

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "testing/xdvdfs_writer.h"

namespace testing_support {

enum class SvodLayout { kConverted, kEnhanced };

inline constexpr std::uint32_t kStoreBlockOffset = 17;

class SvodWriter {
 public:
  // `block_offset` is the enhanced layout's data block offset; the converted layout ignores it.
  SvodWriter(std::filesystem::path package, SvodLayout layout, std::uint32_t block_offset = kStoreBlockOffset);
  ~SvodWriter();

  // Writes bytes of the file system's address space (addresses below the data start are dropped
  // in the enhanced layout).
  void Write(std::uint64_t address, const char* data, std::size_t length);
  Sink AsSink();
  // Writes the package header and closes the data files. Called by the destructor if not before.
  void Finish();

  const std::filesystem::path& package() const { return package_; }
  std::filesystem::path DataFolder() const;
  std::filesystem::path DataFile(std::size_t index) const;  // DataFolder / "Data%04u"

  // Where a data position lands (file index, position in it), computed from the layout rules.
  static std::uint64_t FileOf(std::uint64_t data_position);
  static std::uint64_t PositionOf(std::uint64_t data_position);

 private:
  std::ofstream& Stream(std::size_t index);
  void WriteHashBlock(std::size_t file, std::uint64_t position);

  // The address at data position 0: 0 in the converted layout.
  std::uint64_t DataStart() const;

  std::filesystem::path package_;
  SvodLayout layout_;
  std::uint32_t block_offset_;
  std::vector<std::unique_ptr<std::ofstream>> files_;
  std::set<std::pair<std::size_t, std::uint64_t>> hash_blocks_;
  bool finished_ = false;
};

// The header of a package file of `size` bytes: magic "LIVE", content type 0x7000, the game's
// title ID and media ID, a display name, and the SVOD fields for the layout.
std::string GodPackageHeader(SvodLayout layout, std::size_t size = 0xB000,
                             std::uint32_t block_offset = kStoreBlockOffset);

// A whole package for the tree in `writer`, in the given layout.
void WriteGodPackage(const XdvdfsWriter& writer, const std::filesystem::path& package, SvodLayout layout,
                     std::uint32_t block_offset = kStoreBlockOffset);

}  // namespace testing_support

#endif
