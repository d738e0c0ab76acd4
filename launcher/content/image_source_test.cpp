// The file system walk, reading and extraction, over images made by our builder.
#include "launcher/content/image_source.h"

#include <gtest/gtest.h>

#include "launcher/platform/utf8.h"
#include "testing/memory_image.h"
#include "testing/temp_dir.h"
#include "testing/xdvdfs_writer.h"

namespace launcher {
namespace {

using testing_support::Dir;
using testing_support::File;
using testing_support::MemoryImage;
using testing_support::NestedDirs;
using testing_support::PatternFile;
using testing_support::TableFault;
using testing_support::TempDir;
using testing_support::XdvdfsNode;
using testing_support::XdvdfsWriter;

std::string ImageOf(XdvdfsNode root) { return XdvdfsWriter(std::move(root)).Image(); }

std::vector<std::string> Paths(const std::vector<ImageEntry>& entries) {
  std::vector<std::string> paths;
  for (const ImageEntry& entry : entries) paths.push_back(entry.path);
  return paths;
}

std::vector<std::string> ListPaths(std::string image) {
  MemoryImage source(std::move(image));
  std::vector<ImageEntry> entries;
  std::string error;
  EXPECT_TRUE(source.ListFiles(entries, error)) << error;
  return Paths(entries);
}

// Root a, b/ {x, y}, c: "b" is the root entry with "a" left and "c" right; inside b, "y" is the
// root entry with "x" left. Sectors: root table 33, a 34, table of b 35, b/x 36, b/y 37, c 38.
TEST(ImageSourceTest, ListsEntryThenRightThenLeftWithDirectoryContentsFirst) {
  MemoryImage source(ImageOf(Dir("", {File("a", "1"), Dir("b", {File("x", "22"), File("y", "333")}), File("c", "4")})));
  std::vector<ImageEntry> entries{{"stale", false, 0, 0}};
  std::string error;
  ASSERT_TRUE(source.ListFiles(entries, error)) << error;
  ASSERT_EQ(entries.size(), 5u);
  const struct {
    const char* path;
    bool is_directory;
    std::uint64_t sector, size;
  } expected[] = {
      {"b", true, 35, 2048}, {"b/y", false, 37, 3}, {"b/x", false, 36, 2}, {"c", false, 38, 1}, {"a", false, 34, 1}};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(expected[i].path);
    EXPECT_EQ(entries[i].path, expected[i].path);
    EXPECT_EQ(entries[i].is_directory, expected[i].is_directory);
    EXPECT_EQ(entries[i].offset, expected[i].sector * 2048);
    EXPECT_EQ(entries[i].size, expected[i].size);
  }
  std::vector<std::uint8_t> data;
  ASSERT_TRUE(source.ReadFile(entries[1], data));
  EXPECT_EQ(std::string(data.begin(), data.end()), "333");
}

TEST(ImageSourceTest, DamagedTablesStillListEveryReachableEntryOnce) {
  const std::vector<XdvdfsNode> three = {File("a", "1"), File("b", "2"), File("c", "3")};
  EXPECT_EQ(ListPaths(ImageOf(Dir("", three, TableFault::kLoop))), (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(ListPaths(ImageOf(Dir("", three, TableFault::kLinkPastEnd))), (std::vector<std::string>{"b", "c", "a"}));
}

TEST(ImageSourceTest, NamesThatAreNoSafePathComponentAreSkipped) {
  std::vector<XdvdfsNode> files;
  const std::vector<std::string> names = {"a:b", "a/b", "a\\b", ".", "..", "", std::string("nu\0l", 4), "ok"};
  for (const std::string& name : names) {
    files.push_back(File(name, "x"));
  }
  files.push_back(Dir("dir:", {File("inside", "y")}));
  EXPECT_EQ(ListPaths(ImageOf(Dir("", files))), (std::vector<std::string>{"ok"}));
}

TEST(ImageSourceTest, DirectoriesBelowThirtyThreeLevelsAreListedButNotEntered) {
  const std::vector<std::string> paths = ListPaths(ImageOf(Dir("", {NestedDirs(34, {File("deep", "z")})})));
  ASSERT_EQ(paths.size(), 33u);
  std::string expected = "d1";
  for (int level = 2; level <= 33; ++level) expected += "/d" + std::to_string(level);
  EXPECT_EQ(paths.back(), expected);
}

// Two directory entries pointing at the root's own table: without a guard every level would list
// the whole table twice more, 2^33 times over.
TEST(ImageSourceTest, ADirectoryTableIsWalkedOnlyOnce) {
  std::string image = ImageOf(Dir("", {Dir("p", {}), Dir("q", {}), File("r", "1")}));
  // Root table at sector 33: "q" at 0, "p" at 16, "r" at 32. Point p and q at sector 33.
  const std::size_t root = 33 * 2048;
  for (const std::size_t entry : {root, root + 16}) {
    image[entry + 4] = 33;
    image[entry + 5] = image[entry + 6] = image[entry + 7] = 0;
  }
  EXPECT_EQ(ListPaths(image), (std::vector<std::string>{"q", "r", "p"}));
}

TEST(ImageSourceTest, ListingFailuresGiveTheirTexts) {
  const std::string good = ImageOf(Dir("", {Dir("sub", {File("f", "1")})}));
  struct Case {
    const char* what;
    std::string image;
    const char* error;
  };
  std::string no_magic = good;
  no_magic[0x10000] = 'X';
  std::string huge_table = good;  // the root table claims 4 GiB
  huge_table.replace(0x10018, 4, "\xFF\xFF\xFF\xFF");
  std::string sub_missing = good.substr(0, 34 * 2048 + 100);  // the table of "sub" is cut short
  const Case cases[] = {
      {"no descriptor", good.substr(0, 0x10010), "Game file system not found."},
      {"wrong magic", no_magic, "Game file system not found."},
      {"root table too large", huge_table, "Reading the game file system failed (damaged or incomplete files)."},
      {"subdirectory cut off", sub_missing, "Reading the game file system failed (damaged or incomplete files)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryImage source(c.image);
    std::vector<ImageEntry> entries;
    std::string error;
    EXPECT_FALSE(source.ListFiles(entries, error));
    EXPECT_EQ(error, c.error);
  }
}

class ExtractTest : public ::testing::Test {
 protected:
  // Sorted a b c d e: "c" is the root entry, "e" (with "d" left of it) on its right, "b" (with
  // "a") on its left. Listing order: c, e (9 MiB: two chunks), d (empty folder), b, a.
  ExtractTest()
      : source_(ImageOf(Dir("", {File("a", "alpha"), File("b", "bravo"), File("c", "charlie"), Dir("d", {}),
                                 PatternFile("e", 9 << 20)}))) {}

  bool Extract(const CancelFn& cancel = {}) {
    progress_.clear();
    return source_.ExtractAll(
        dir_ / "out",
        [this](std::uint64_t done, std::uint64_t total) {
          progress_.push_back({done, total});
        },
        cancel, error_);
  }

  TempDir dir_;
  MemoryImage source_;
  std::string error_;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> progress_;
};

TEST_F(ExtractTest, WritesEveryItemAndReportsProgressUpToTheTotal) {
  ASSERT_TRUE(Extract()) << error_;
  EXPECT_EQ(testing_support::ReadFile(dir_ / "out" / "a"), "alpha");
  EXPECT_EQ(testing_support::ReadFile(dir_ / "out" / "b"), "bravo");
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "out" / "d"));
  const std::string e = testing_support::ReadFile(dir_ / "out" / "e");
  ASSERT_EQ(e.size(), 9u << 20);
  EXPECT_EQ(static_cast<unsigned char>(e[(9 << 20) - 1]), testing_support::PatternByte((9 << 20) - 1));
  const std::uint64_t total = 17 + (9 << 20);
  const std::vector<std::pair<std::uint64_t, std::uint64_t>> expected = {
      {7, total}, {7 + (8 << 20), total}, {7 + (9 << 20), total}, {12 + (9 << 20), total}, {total, total}};
  EXPECT_EQ(progress_, expected);
}

TEST_F(ExtractTest, SecondRunKeepsFilesOfTheRightSizeAndRewritesOthers) {
  ASSERT_TRUE(Extract()) << error_;
  testing_support::WriteFile(dir_ / "out" / "a", "ALPHA");  // same size: counts as done
  testing_support::WriteFile(dir_ / "out" / "b", "short");
  std::filesystem::resize_file(dir_ / "out" / "b", 2);  // wrong size: written again
  ASSERT_TRUE(Extract()) << error_;
  EXPECT_EQ(testing_support::ReadFile(dir_ / "out" / "a"), "ALPHA");
  EXPECT_EQ(testing_support::ReadFile(dir_ / "out" / "b"), "bravo");
  ASSERT_FALSE(progress_.empty());
  EXPECT_EQ(progress_.back().first, progress_.back().second);
}

TEST_F(ExtractTest, CancelRemovesTheFileBeingWrittenAndKeepsEarlierOnes) {
  int asked = 0;
  EXPECT_FALSE(Extract([&asked] { return ++asked == 3; }));  // c, e's first chunk, then stop
  EXPECT_EQ(error_, "Cancelled.");
  EXPECT_EQ(testing_support::ReadFile(dir_ / "out" / "c"), "charlie");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out" / "e"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out" / "b"));
}

TEST_F(ExtractTest, FailuresNameThePlaceAndTheCause) {
  std::filesystem::create_directories(dir_ / "out" / "b");  // a folder where the file "b" goes
  EXPECT_FALSE(Extract());
  EXPECT_EQ(error_, "Cannot write " + PathToUtf8(dir_ / "out" / "b") + " (disk full or no permission?)");

  // The image ends in the middle of z: the part written so far stays for the next run to redo.
  const std::string whole = ImageOf(Dir("", {PatternFile("z", 9 << 20)}));
  MemoryImage cut(whole.substr(0, whole.size() - 100));
  EXPECT_FALSE(cut.ExtractAll(dir_ / "cut", {}, {}, error_));
  EXPECT_EQ(error_, "Read error in z (damaged or incomplete game files).");
  EXPECT_EQ(std::filesystem::file_size(dir_ / "cut" / "z"), 8u << 20);

  // A name that is no UTF-8 has no file name to write to.
  MemoryImage odd(ImageOf(Dir("", {File("bad\xFF", "1")})));
  EXPECT_FALSE(odd.ExtractAll(dir_ / "odd", {}, {}, error_));
  EXPECT_EQ(error_, "Cannot write " + PathToUtf8(dir_ / "odd") + "/bad\xFF (disk full or no permission?)");
}

}  // namespace
}  // namespace launcher
