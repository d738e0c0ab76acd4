// The builder checked against offsets worked out by hand from the format's rules.
#include "testing/xdvdfs_writer.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "testing/temp_dir.h"

namespace testing_support {
namespace {

std::uint16_t Le16(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1])
                                                                                << 8);
}

std::uint32_t Le32(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

// Root holding "a" (3 bytes), "bb" (2049 bytes) and the empty folder "c". Sorted a, bb, c; the
// middle, "bb", is the root entry at 0 with "a" to its left and "c" to its right. Entry sizes
// (14 + name, rounded up to 4): "bb" 16, "a" 16, "c" 16. So "a" at 16 (link 4), "c" at 32 (link 8).
// Sectors: descriptor 32, root table 33, then in name order "a" 34, "bb" 35-36, table of "c" 37.
TEST(XdvdfsWriterTest, SmallTreeLandsAtHandComputedOffsets) {
  const XdvdfsWriter writer(Dir("", {File("bb", std::string(2049, 'b')), File("a", "AAA"), Dir("c", {})}));
  const std::string image = writer.Image();
  ASSERT_EQ(image.size(), 38u * 2048);
  EXPECT_EQ(image.substr(0x10000, 20), "MICROSOFT*XBOX*MEDIA");
  EXPECT_EQ(Le32(image, 0x10014), 33u);
  EXPECT_EQ(Le32(image, 0x10018), 2048u);

  const std::size_t root = 33 * 2048;
  EXPECT_EQ(Le16(image, root + 0), 4);  // left: "a" at 16
  EXPECT_EQ(Le16(image, root + 2), 8);  // right: "c" at 32
  EXPECT_EQ(Le32(image, root + 4), 35u);
  EXPECT_EQ(Le32(image, root + 8), 2049u);
  EXPECT_EQ(image.substr(root + 0x0D, 3), std::string("\x02"
                                                      "bb",
                                                      3));
  EXPECT_EQ(Le32(image, root + 16 + 4), 34u);
  EXPECT_EQ(image.substr(root + 16 + 0x0D, 2), std::string("\x01"
                                                           "a",
                                                           2));
  EXPECT_EQ(static_cast<unsigned char>(image[root + 32 + 0x0C]), 0x10);
  EXPECT_EQ(Le32(image, root + 32 + 4), 37u);
  EXPECT_EQ(Le32(image, root + 32 + 8), 2048u);
  EXPECT_EQ(image[root + 16 + 15], '\xFF');  // padding after "a"'s 15 bytes
  EXPECT_EQ(image[root + 48], '\xFF');       // unused rest of the table

  EXPECT_EQ(image.substr(34 * 2048, 3), "AAA");
  EXPECT_EQ(image.substr(35 * 2048, 2049), std::string(2049, 'b'));
  EXPECT_EQ(image.substr(37 * 2048, 2048), std::string(2048, '\xFF'));  // the empty folder's table
}

// 120 entries of 24 bytes (14 + 10-byte names): 85 fit in the first sector (85 x 24 = 2040), the
// 86th would cross it and starts at 2048 instead.
TEST(XdvdfsWriterTest, EntriesNeverCrossASector) {
  std::vector<XdvdfsNode> files;
  for (int i = 0; i < 120; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "file%06d", i);
    files.push_back(File(name, ""));
  }
  const std::string table = DirectoryTable(Dir("", files));
  ASSERT_EQ(table.size(), 4096u);
  EXPECT_EQ(table.substr(2040, 8), std::string(8, '\xFF'));
  EXPECT_NE(table[2048 + 0x0D], '\xFF');
  EXPECT_EQ(table[2048 + 0x0D], 10);
}

TEST(XdvdfsWriterTest, FaultsRewriteTheLastEntrysFreeLink) {
  // Sorted a, b, c: "b" at 0, "a" at 16, "c" at 32 (stored last).
  const std::vector<XdvdfsNode> three = {File("a", ""), File("b", ""), File("c", "")};
  EXPECT_EQ(Le16(DirectoryTable(Dir("", three, TableFault::kLoop)), 32), 8);
  EXPECT_EQ(Le16(DirectoryTable(Dir("", three, TableFault::kLinkPastEnd)), 32), 2048 / 4 + 0x100);
  EXPECT_EQ(Le16(DirectoryTable(Dir("", three)), 32), 0);
}

// Root table at 33 (one sector); "a" (1 byte) and "b" (2049 bytes, two sectors) after it.
// Packed: a 34, b 35-36. Page-aligned (even sectors): a 34, b 36. Odd sectors: a 35, b 37.
TEST(XdvdfsWriterTest, FilesStartOnTheSectorsThePlacementAsksFor) {
  const struct {
    FilePlacement placement;
    std::uint32_t a, b;
  } cases[] = {
      {FilePlacement::kPacked, 34, 35}, {FilePlacement::kPageAligned, 34, 36}, {FilePlacement::kOddSectors, 35, 37}};
  for (const auto& c : cases) {
    const XdvdfsWriter writer(Dir("", {File("a", "A"), File("b", std::string(2049, 'b'))}), c.placement);
    const std::string image = writer.Image();
    const std::size_t root = 33 * 2048;  // "b" is the root entry, "a" its left child at 16
    EXPECT_EQ(Le32(image, root + 16 + 4), c.a);
    EXPECT_EQ(Le32(image, root + 4), c.b);
    EXPECT_EQ(image.substr(c.a * 2048, 1), "A");
    EXPECT_EQ(image.substr(c.b * 2048, 2049), std::string(2049, 'b'));
    EXPECT_EQ(writer.End(), (c.b + 2) * 2048u);
  }
}

TEST(XdvdfsWriterTest, DiscImagePutsTheFileSystemAtTheBase) {
  const XdvdfsWriter writer(Dir("", {File("x", "data")}));
  TempDir dir;
  writer.WriteDiscImage(dir / "disc.iso", 0x02080000);
  const std::string bytes = ReadFile(dir / "disc.iso");
  ASSERT_EQ(bytes.size(), 0x02080000u + writer.End());
  EXPECT_EQ(bytes.substr(0x02080000 + 0x10000, 20), "MICROSOFT*XBOX*MEDIA");
  EXPECT_EQ(bytes.substr(0x02080000 + 34 * 2048, 4), "data");
}

}  // namespace
}  // namespace testing_support
