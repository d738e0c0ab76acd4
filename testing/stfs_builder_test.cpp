// The package builder against offsets worked out by hand from the block numbering, not against
// the launcher's reader, so that a mistake shared by both cannot hide. Every package here has the
// header size 0x971A, so the first hash table starts at 0xA000.
#include "testing/stfs_builder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "testing/temp_dir.h"

namespace testing_support {
namespace {

constexpr std::uint64_t kFirst = 0xA000;
constexpr std::uint64_t kBlock = 0x1000;

unsigned Byte(const std::string& bytes, std::uint64_t i) { return static_cast<unsigned char>(bytes.at(i)); }

std::uint32_t Be24(const std::string& bytes, std::uint64_t i) {
  return (Byte(bytes, i) << 16) | (Byte(bytes, i + 1) << 8) | Byte(bytes, i + 2);
}

TEST(StfsBuilder, PlacesDataBlocksAndHashEntriesWhereTheNumberingSays) {
  // Counted in blocks from the first table. With one table per level: the level-0 table, data 0
  // to 169, the first level-1 table, the second level-0 table, data 170 ... Before data 28,900
  // come 28,900 data blocks, 170 level-0 tables, the first level-1 table, the level-2 table, the
  // second level-1 table and the 171st level-0 table: 29,074 blocks. Two tables per level double
  // every table: 2 + 0, 2 + 170 + 2 + 2, 28,900 + 2 x 174.
  const struct {
    bool one_hash_table;
    std::uint32_t block;
    std::uint64_t data;
    std::uint64_t hash_entry;
  } cases[] = {
      {true, 0, kFirst + 1 * kBlock, kFirst},
      {true, 169, kFirst + 170 * kBlock, kFirst + 169 * 24},
      {true, 170, kFirst + 173 * kBlock, kFirst + 172 * kBlock},
      {true, 171, kFirst + 174 * kBlock, kFirst + 172 * kBlock + 24},
      {true, 340, kFirst + 344 * kBlock, kFirst + 343 * kBlock},
      {true, 28'899, kFirst + 29'070 * kBlock, kFirst + 28'900 * kBlock + 169 * 24},
      {true, 28'900, kFirst + 29'074 * kBlock, kFirst + 29'073 * kBlock},
      {true, 28'901, kFirst + 29'075 * kBlock, kFirst + 29'073 * kBlock + 24},
      {false, 0, kFirst + 2 * kBlock, kFirst},
      {false, 1, kFirst + 3 * kBlock, kFirst + 24},
      {false, 170, kFirst + 176 * kBlock, kFirst + 174 * kBlock},
      {false, 28'900, kFirst + 29'248 * kBlock, kFirst + 29'246 * kBlock},
      {false, 28'901, kFirst + 29'249 * kBlock, kFirst + 29'246 * kBlock + 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.block);
    SCOPED_TRACE(c.one_hash_table ? "one table per level" : "two tables per level");
    const StfsBlockPlace place = PlaceStfsBlock(c.block, c.one_hash_table, 0x971A);
    EXPECT_EQ(place.data, c.data);
    EXPECT_EQ(place.hash_entry, c.hash_entry);
  }
}

// A folder and a file in it whose two blocks are chained backwards (3, then 1); the file table
// takes the lowest free block, 0.
StfsPackageSpec FolderWithBackwardsFile(bool one_hash_table) {
  StfsPackageSpec spec;
  spec.one_hash_table = one_hash_table;
  spec.header.display_name = u"Title Update 2";
  spec.entries.push_back({.name = "media", .directory = true});
  spec.entries.push_back({.name = "a.bin", .parent = 0, .data = StfsPattern(5000, 1), .blocks = {3, 1}});
  return spec;
}

TEST(StfsBuilder, WritesHeaderFileTableChainsAndData) {
  const std::string data = StfsPattern(5000, 1);
  const std::string bytes = StfsPackage(FolderWithBackwardsFile(true)).Bytes();
  ASSERT_EQ(bytes.size(), kFirst + 4 * kBlock + kBlock);  // up to the end of data block 3
  EXPECT_EQ(bytes.substr(0, 4), "CON ");
  EXPECT_EQ(Byte(bytes, 0x412), 'T');                             // display name, UTF-16 big-endian
  EXPECT_EQ(Be24(bytes, 0x341), 0x00971Au);                       // header size
  EXPECT_EQ(Byte(bytes, 0x37B), 1u);                              // one table per level
  EXPECT_EQ(Byte(bytes, 0x37C) | (Byte(bytes, 0x37D) << 8), 1u);  // file table blocks, little-endian
  EXPECT_EQ(Be24(bytes, 0x37E), 0u);                              // its first block
  // The file table in block 0 at 0xB000: "media", a directory of the root, then "a.bin" in it.
  EXPECT_EQ(bytes.substr(0xB000, 5), "media");
  EXPECT_EQ(Byte(bytes, 0xB028), 0x80u | 5);
  EXPECT_EQ(Byte(bytes, 0xB032), 0xFFu);
  EXPECT_EQ(Byte(bytes, 0xB033), 0xFFu);
  EXPECT_EQ(bytes.substr(0xB040, 5), "a.bin");
  EXPECT_EQ(Byte(bytes, 0xB068), 5u);
  EXPECT_EQ(Byte(bytes, 0xB06F), 3u);  // first block 3, little-endian
  EXPECT_EQ(Byte(bytes, 0xB070), 0u);
  EXPECT_EQ(Byte(bytes, 0xB073), 0u);                                            // parent 0
  EXPECT_EQ(Be24(bytes, 0xB075), 5000u);                                         // size, big-endian (0xB074 is 0)
  EXPECT_EQ(Be24(bytes, kFirst + 3 * 24 + 21), 1u);                              // block 3 -> 1
  EXPECT_EQ(Be24(bytes, kFirst + 1 * 24 + 21), 0xFFFFFFu);                       // block 1 ends the chain
  EXPECT_EQ(Be24(bytes, kFirst + 0 * 24 + 21), 0xFFFFFFu);                       // the one file table block too
  EXPECT_EQ(bytes.substr(kFirst + 4 * kBlock, kBlock), data.substr(0, kBlock));  // block 3
  EXPECT_EQ(bytes.substr(kFirst + 2 * kBlock, 904), data.substr(kBlock));        // block 1

  // Two tables per level: every data block one block further.
  const std::string two = StfsPackage(FolderWithBackwardsFile(false)).Bytes();
  EXPECT_EQ(Byte(two, 0x37B), 0u);
  EXPECT_EQ(two.substr(0xC000, 5), "media");
  EXPECT_EQ(two.substr(kFirst + 5 * kBlock, kBlock), data.substr(0, kBlock));
  EXPECT_EQ(two.substr(kFirst + 3 * kBlock, 904), data.substr(kBlock));
}

// Bytes of a file, read where they are (the package below is about 119 MB).
std::string ReadAt(const std::filesystem::path& file, std::uint64_t offset, std::size_t length) {
  std::ifstream in(file, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(offset));
  std::string bytes(length, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(length));
  return in ? bytes : std::string();
}

TEST(StfsBuilder, ChainsFileTableBlocksAndWritesPackagesSparse) {
  StfsPackageSpec spec;
  spec.one_hash_table = true;
  spec.entries = StfsEmptyFiles("f", 65);
  spec.entries.push_back({.name = "far", .data = "x", .blocks = {28'901}});
  spec.next_blocks[28'901] = 7;
  const StfsPackage package(spec);
  ASSERT_EQ(package.size(), kFirst + 29'075 * kBlock + kBlock);
  const TempDir dir;
  package.Write(dir / "package");
  ASSERT_EQ(std::filesystem::file_size(dir / "package"), package.size());
  const std::string start = ReadAt(dir / "package", 0, 0xD000);
  EXPECT_EQ(Byte(start, 0x37C), 2u);
  EXPECT_EQ(Be24(start, kFirst + 21), 1u);  // table block 0 -> 1
  EXPECT_EQ(start.substr(0xB000, 2), "f0");
  EXPECT_EQ(start.substr(0xC000, 3), "f64");  // the 65th entry opens block 1
  EXPECT_EQ(ReadAt(dir / "package", kFirst + 29'075 * kBlock, 2), std::string("x\0", 2));
  // The chain's end, written over.
  EXPECT_EQ(Be24(ReadAt(dir / "package", kFirst + 29'073 * kBlock + 24 + 21, 3), 0), 7u);
}

TEST(StfsBuilder, WritesDisplayNamesPastSixtyFourUnits) {
  StfsSpec spec;
  spec.display_name = std::u16string(64, u'n') + u"XY";
  const std::string header = BuildStfsHeader(spec);
  EXPECT_EQ(Byte(header, 0x411 + 2 * 63 + 1), 'n');
  EXPECT_EQ(Byte(header, 0x491), 0u);  // unit 65 starts the next language's name
  EXPECT_EQ(Byte(header, 0x492), 'X');
  EXPECT_EQ(Byte(header, 0x494), 'Y');
}

}  // namespace
}  // namespace testing_support
