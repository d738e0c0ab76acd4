#include <gtest/gtest.h>

#include "launcher/content/image_source.h"
#include "launcher/content/svod_layout.h"
#include "testing/svod_writer.h"
#include "testing/temp_dir.h"
#include "testing/xdvdfs_writer.h"

namespace launcher {
namespace {

using testing_support::Dir;
using testing_support::File;
using testing_support::SvodLayout;
using testing_support::SvodWriter;
using testing_support::TempDir;
using testing_support::XdvdfsWriter;

// Worked out by hand: data block b of a file lies at 0x2000 + (b / 204) x 0xCD000 + (b % 204) x 0x1000.
TEST(SvodLayoutTest, DataPositionsMapPastTheHashBlocks) {
  const struct {
    std::uint64_t offset, file, position, run;
  } cases[] = {
      {0x0, 0, 0x2000, 204 * 0x1000},
      {0x10000, 0, 0x12000, 188 * 0x1000},  // block 16
      {0x10005, 0, 0x12005, 188 * 0x1000 - 5},
      {204 * 0x1000, 0, 0xCF000, 204 * 0x1000},  // first block of the second group
      {0xA1C4000 - 1, 0, 0xA28FFFF, 1},          // last byte of file 0: group 202, block 203
      {0xA1C4000, 1, 0x2000, 204 * 0x1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    const SvodRun run = MapSvodOffset(c.offset);
    EXPECT_EQ(run.file, c.file);
    EXPECT_EQ(run.position, c.position);
    EXPECT_EQ(run.length, c.run);
    EXPECT_EQ(SvodWriter::FileOf(c.offset), c.file);
    EXPECT_EQ(SvodWriter::PositionOf(c.offset), c.position);
  }
}

class GodPackageTest : public ::testing::Test {
 protected:
  std::filesystem::path Package() const { return dir_ / "7D31A0F2C4B98E6650D2"; }
  std::filesystem::path Data() const { return dir_ / "7D31A0F2C4B98E6650D2.data"; }

  std::unique_ptr<ImageSource> Open() {
    error_.clear();
    return OpenGodPackage(Package(), error_);
  }

  TempDir dir_;
  std::string error_;
  const XdvdfsWriter tree_{Dir("", {File("default.xex", "XEX2 game"), Dir("media", {File("intro.bik", "movie")})})};
};

// The enhanced layout with two data block offsets, so that a shift fixed at the store's 0x10000
// would fail the second.
TEST_F(GodPackageTest, BothLayoutsListAndReadTheSameFiles) {
  const struct {
    const char* name;
    SvodLayout layout;
    std::uint32_t block_offset;
  } layouts[] = {
      {"converted", SvodLayout::kConverted, 0},
      {"enhanced, from the descriptor", SvodLayout::kEnhanced, 17},
      {"enhanced, 32 KiB earlier", SvodLayout::kEnhanced, 9},
  };
  for (const auto& [name, layout, block_offset] : layouts) {
    SCOPED_TRACE(name);
    std::filesystem::remove_all(Data());
    testing_support::WriteGodPackage(tree_, Package(), layout, block_offset);
    const std::unique_ptr<ImageSource> image = Open();
    ASSERT_NE(image, nullptr) << error_;
    std::vector<ImageEntry> entries;
    ASSERT_TRUE(image->ListFiles(entries, error_)) << error_;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2].path, "default.xex");
    std::vector<std::uint8_t> data;
    ASSERT_TRUE(image->ReadFile(entries[2], data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "XEX2 game");
  }
}

// Where the builder put the bytes, checked by hand: the descriptor (address 0x10000) in Data0000
// at 0x2000 + 16 x 0x1000 for the converted layout; at 0x2000 (data position 0) for the enhanced
// one with block offset 17; at 0x2000 + 8 x 0x1000 with block offset 9 (data from 0x8000 on).
TEST_F(GodPackageTest, BuilderPlacesTheDescriptorWhereEachLayoutSays) {
  const struct {
    SvodLayout layout;
    std::uint32_t block_offset;
    std::size_t position;
  } cases[] = {
      {SvodLayout::kConverted, 17, 0x12000}, {SvodLayout::kEnhanced, 17, 0x2000}, {SvodLayout::kEnhanced, 9, 0xA000}};
  for (const auto& [layout, block_offset, position] : cases) {
    std::filesystem::remove_all(Data());
    testing_support::WriteGodPackage(tree_, Package(), layout, block_offset);
    const std::string data0 = testing_support::ReadFile(Data() / "Data0000");
    ASSERT_GT(data0.size(), static_cast<std::size_t>(position) + 20);
    EXPECT_EQ(data0.substr(position, 20), "MICROSOFT*XBOX*MEDIA");
    EXPECT_EQ(data0.substr(0x1000, 0x1000), std::string(0x1000, 'H'));  // the first group's hash block
  }
  const std::string header = testing_support::ReadFile(Package());
  EXPECT_EQ(header[0x391], 0x40);
  EXPECT_EQ(header.substr(0x395, 3), std::string("\x09\0\0", 3));
}

TEST_F(GodPackageTest, ReadAcrossTheDataFileBoundaryContinuesInTheNextFile) {
  std::string across(200, '\0');
  for (std::size_t i = 0; i < across.size(); ++i) across[i] = static_cast<char>('a' + i % 26);
  {
    SvodWriter svod(Package(), SvodLayout::kConverted);
    tree_.Emit(svod.AsSink());
    svod.Write(0xA1C4000 - 100, across.data(), across.size());
  }
  EXPECT_EQ(testing_support::ReadFile(Data() / "Data0001").substr(0x2000, 100), across.substr(100));
  const std::unique_ptr<ImageSource> image = Open();
  ASSERT_NE(image, nullptr) << error_;
  std::string got(200, '\0');
  ASSERT_TRUE(image->ReadAt(0xA1C4000 - 100, got.data(), got.size()));
  EXPECT_EQ(got, across);
  // Nothing lies beyond the last data file.
  EXPECT_FALSE(image->ReadAt(2 * 0xA1C4000, got.data(), 1));
}

TEST_F(GodPackageTest, MissingOrDamagedDataGivesItsText) {
  const std::string folder_text =
      "The folder \"7D31A0F2C4B98E6650D2.data\" must be next to the package file (it holds the game data).";
  testing_support::WriteFile(Package(), testing_support::GodPackageHeader(SvodLayout::kConverted));
  EXPECT_EQ(Open(), nullptr);
  EXPECT_EQ(error_, folder_text);

  testing_support::WriteFile(Data(), "not a folder");
  EXPECT_EQ(Open(), nullptr);
  EXPECT_EQ(error_, folder_text);
  std::filesystem::remove(Data());

  // Written afresh rather than renamed: a rename that only changes letter case may keep the old
  // name on case-insensitive file systems.
  testing_support::WriteGodPackage(tree_, Package(), SvodLayout::kConverted);
  const std::string data0 = testing_support::ReadFile(Data() / "Data0000");
  std::filesystem::remove_all(Data());
  testing_support::WriteFile(Data() / "data0000", data0);
  EXPECT_EQ(Open(), nullptr);
  EXPECT_EQ(error_, "\"7D31A0F2C4B98E6650D2.data\" contains no Data0000... files.");

  std::filesystem::remove_all(Data());
  testing_support::WriteFile(Data() / "Data0000", data0);
  std::filesystem::resize_file(Data() / "Data0000", 0x12000 + 31);  // descriptor one byte short
  EXPECT_EQ(Open(), nullptr);
  EXPECT_EQ(error_, "The Games on Demand data is incomplete or damaged.");
}

// Enhanced data behind a header without the enhanced-layout bit is not found.
TEST_F(GodPackageTest, EnhancedDataNeedsTheHeaderBit) {
  testing_support::WriteGodPackage(tree_, Package(), SvodLayout::kEnhanced);
  testing_support::WriteFile(Package(), testing_support::GodPackageHeader(SvodLayout::kConverted));
  EXPECT_EQ(Open(), nullptr);
  EXPECT_EQ(error_, "The Games on Demand data is incomplete or damaged.");
}

// The bit alone does not make a package enhanced: converted data behind a header that sets it is
// still read as it lies.
TEST_F(GodPackageTest, PlainDataIsReadEvenWhenTheHeaderSetsTheEnhancedBit) {
  testing_support::WriteGodPackage(tree_, Package(), SvodLayout::kConverted);
  testing_support::WriteFile(Package(), testing_support::GodPackageHeader(SvodLayout::kEnhanced));
  const std::unique_ptr<ImageSource> image = Open();
  ASSERT_NE(image, nullptr) << error_;
  std::vector<ImageEntry> entries;
  ASSERT_TRUE(image->ListFiles(entries, error_)) << error_;
  std::vector<std::uint8_t> data;
  ASSERT_TRUE(image->ReadFile(entries.back(), data));
  EXPECT_EQ(std::string(data.begin(), data.end()), "XEX2 game");
}

// Only "Data" and four digits name data files, numbered from Data0000 without a gap. A stray
// "Data0000 - Copy" used to sort between Data0000 and Data0001 and shift every later file.
TEST_F(GodPackageTest, DataFilesAreTakenByNumberAndMustHaveNoGaps) {
  std::string across(200, '\0');
  for (std::size_t i = 0; i < across.size(); ++i) across[i] = static_cast<char>('a' + i % 26);
  {
    SvodWriter svod(Package(), SvodLayout::kConverted);
    tree_.Emit(svod.AsSink());
    svod.Write(2 * 0xA1C4000 - 100, across.data(), across.size());  // ends in Data0002
  }
  const std::string data0 = testing_support::ReadFile(Data() / "Data0000");
  const struct {
    const char* what;
    std::vector<std::string> add, remove;
    bool opens;
  } cases[] = {
      {"stray files beside the data",
       {"Data0000 - Copy", "Data00001", "Data000A", "Data0001.bak", "data0003"},
       {},
       true},
      {"a gap", {}, {"Data0001"}, false},
      {"no Data0000", {}, {"Data0000"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& name : c.add) testing_support::WriteFile(Data() / name, data0);
    for (const std::string& name : c.remove) std::filesystem::rename(Data() / name, dir_ / name);
    const std::unique_ptr<ImageSource> image = Open();
    if (c.opens) {
      ASSERT_NE(image, nullptr) << error_;
      std::string got(200, '\0');
      ASSERT_TRUE(image->ReadAt(2 * 0xA1C4000 - 100, got.data(), got.size()));
      EXPECT_EQ(got, across);
    } else {
      EXPECT_EQ(image, nullptr);
      EXPECT_EQ(error_, "The Games on Demand data is incomplete or damaged.");
    }
    for (const std::string& name : c.add) std::filesystem::remove(Data() / name);
    for (const std::string& name : c.remove) std::filesystem::rename(dir_ / name, Data() / name);
  }
}

TEST_F(GodPackageTest, ATruncatedDataFileFailsTheExtraction) {
  testing_support::WriteGodPackage(tree_, Package(), SvodLayout::kConverted);
  const std::uintmax_t size = std::filesystem::file_size(Data() / "Data0000");
  std::filesystem::resize_file(Data() / "Data0000", size - 2);  // the last file's last bytes
  const std::unique_ptr<ImageSource> image = Open();
  ASSERT_NE(image, nullptr) << error_;
  EXPECT_FALSE(image->ExtractAll(dir_ / "out", {}, {}, error_));
  EXPECT_EQ(error_, "Read error in media/intro.bik (damaged or incomplete game files).");
}

}  // namespace
}  // namespace launcher
