// The file system walk, reading and extraction, over images made by our builder.
#include "launcher/content/image_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "launcher/platform/destination_writer.h"
#include "launcher/platform/utf8.h"
#include "testing/folder_tree.h"
#include "testing/held_commits.h"
#include "testing/memory_image.h"
#include "testing/sparse_image.h"
#include "testing/temp_dir.h"
#include "testing/wait_until.h"
#include "testing/xdvdfs_writer.h"

namespace launcher {
namespace {

using testing_support::Dir;
using testing_support::File;
using testing_support::MemoryImage;
using testing_support::NestedDirs;
using testing_support::PatternFile;
using testing_support::SparseImage;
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
  // Bytes past the image's end: nothing is read, whatever the entry claims.
  EXPECT_FALSE(source.ReadFile({"b/y", false, 37 * 2048, 0xFFFFFFFFu}, data));
  EXPECT_FALSE(source.ReadFile({"past", false, 39 * 2048, 1}, data));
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

// The deepest table that may hold entries is 32 levels below the root's, so the deepest entry is
// 33 levels down; an empty table is harmless at any depth.
TEST(ImageSourceTest, EntriesReachThirtyThreeLevelsDown) {
  for (const auto& [innermost, count] :
       std::vector<std::pair<std::vector<XdvdfsNode>, std::size_t>>{{{File("deep", "z")}, 32}, {{}, 33}}) {
    const std::vector<std::string> paths =
        ListPaths(ImageOf(Dir("", {NestedDirs(static_cast<int>(count), innermost)})));
    ASSERT_EQ(paths.size(), 33u);
    EXPECT_EQ(std::count(paths.back().begin(), paths.back().end(), '/'), 32);
  }
}

// Two directories whose empty tables are one and the same, as an authoring tool may write them:
// nothing is missed, so nothing is wrong.
TEST(ImageSourceTest, EmptyDirectoriesMayShareTheirTable) {
  std::string image = ImageOf(Dir("", {Dir("p", {}), Dir("q", {}), File("r", "1")}));
  // Root table at sector 33: "q" at 0, "p" at 16, "r" at 32. Point q at p's table.
  const std::size_t root = 33 * 2048;
  std::copy_n(image.begin() + root + 16 + 4, 4, image.begin() + root + 4);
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
  // Two directory entries pointing at the root's own table (root table at sector 33: "q" at 0, "p"
  // at 16): listed once, "p" and "q" would look empty and their files be missing; walked each
  // time, the listing would grow 2^33 times over.
  std::string shared = ImageOf(Dir("", {Dir("p", {File("x", "1")}), Dir("q", {}), File("r", "1")}));
  for (const std::size_t entry : {33 * 2048, 33 * 2048 + 16})
    shared.replace(entry + 4, 4, std::string("\x21\0\0\0", 4));
  const Case cases[] = {
      {"a table met twice", shared, "Reading the game file system failed (damaged or incomplete files)."},
      {"entries 34 levels down", ImageOf(Dir("", {NestedDirs(33, {File("deep", "z")})})),
       "Reading the game file system failed (damaged or incomplete files)."},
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

// The descriptor at 0x10000 pointing at a root table of `size` bytes at sector 33, whose only
// entry is "sub", a folder with the same table size at sector 33 + 32768 (64 MiB further on).
SparseImage ImageWithTablesOf(std::uint32_t size) {
  SparseImage image(std::uint64_t{33 + 2 * 32768} * 2048 + size);
  std::string descriptor = "MICROSOFT*XBOX*MEDIA";
  descriptor += std::string("\x21\0\0\0", 4);
  for (int i = 0; i < 4; ++i) descriptor += static_cast<char>((size >> (8 * i)) & 0xFF);
  image.Put(0x10000, descriptor);
  XdvdfsNode sub = Dir("sub", {});
  sub.start_sector = 33 + 32768;
  sub.table_size = size;
  image.Put(33 * 2048, testing_support::DirectoryTable(Dir("", {sub})));
  return image;
}

// 64 MiB is far beyond any real disc's table; a larger one is damage, refused without reading it.
TEST(ImageSourceTest, DirectoryTablesOfMoreThan64MiBAreRefused) {
  std::vector<ImageEntry> entries;
  std::string error;
  SparseImage largest = ImageWithTablesOf(64u << 20);
  ASSERT_TRUE(largest.ListFiles(entries, error)) << error;
  EXPECT_EQ(Paths(entries), std::vector<std::string>{"sub"});
  SparseImage larger = ImageWithTablesOf((64u << 20) + 1);
  EXPECT_FALSE(larger.ListFiles(entries, error));
  EXPECT_EQ(error, "Reading the game file system failed (damaged or incomplete files).");
  EXPECT_EQ(larger.reads(), 1);  // the descriptor only
}

// Whole-file reads stop at 512 MiB, before anything is read or allocated.
TEST(ImageSourceTest, ReadFileRefusesEntriesLargerThan512MiB) {
  SparseImage image((1ull << 30) + 2048);
  std::vector<std::uint8_t> data;
  EXPECT_FALSE(image.ReadFile({"big", false, 2048, (512ull << 20) + 1}, data));
  EXPECT_EQ(image.reads(), 0);
  EXPECT_TRUE(data.empty());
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
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_ / "out"), {}), 1);  // no temporary file
}

TEST_F(ExtractTest, FailuresNameThePlaceAndTheCause) {
  std::filesystem::create_directories(dir_ / "out" / "b");  // a folder where the file "b" goes
  EXPECT_FALSE(Extract());
  EXPECT_EQ(error_, "Cannot write " + PathToUtf8(dir_ / "out" / "b") + " (disk full or no permission?)");

  // The image ends in the middle of z: what was read of it never appears under its name, and no
  // temporary file is left either.
  // Listed y, z, x; z lies last in the image.
  const std::string whole = ImageOf(Dir("", {File("x", "1"), File("y", "first"), PatternFile("z", 9 << 20)}));
  MemoryImage cut(whole.substr(0, whole.size() - 100));
  EXPECT_FALSE(cut.ExtractAll(dir_ / "cut", {}, {}, error_));
  EXPECT_EQ(error_, "Read error in z (damaged or incomplete game files).");
  EXPECT_EQ(testing_support::ReadFile(dir_ / "cut" / "y"), "first");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_ / "cut"), {}), 1);

  // A name that is no UTF-8 has no file name to write to; the message stays UTF-8.
  MemoryImage odd(ImageOf(Dir("", {File("bad\xFF", "1")})));
  EXPECT_FALSE(odd.ExtractAll(dir_ / "odd", {}, {}, error_));
  EXPECT_EQ(error_, "Cannot write " + PathToUtf8(dir_ / "odd" / PathFromUtf8("bad\xEF\xBF\xBD").value()) +
                        " (disk full or no permission?)");
  EXPECT_TRUE(IsValidUtf8(error_));
}

// The Xbox compares names without case, so no real disc holds two that differ only in it; here
// the second would silently keep the first's content or overwrite it.
TEST_F(ExtractTest, NamesThatDifferOnlyInLetterCaseAreRefusedBeforeAnythingIsWritten) {
  const struct {
    const char* what;
    XdvdfsNode root;
    const char* shown;
  } cases[] = {
      {"two files", Dir("", {File("readme.txt", "1"), File("README.TXT", "2"), File("other", "3")}), "README.TXT"},
      {"in a subfolder", Dir("", {Dir("media", {File("Intro.bik", "1"), File("intro.bik", "2")})}), "media/Intro.bik"},
      {"two folders", Dir("", {Dir("Media", {File("a", "1")}), Dir("media", {File("b", "2")})}), "Media"},
      {"a file and a folder", Dir("", {File("data", "1"), Dir("DATA", {})}), "DATA"},
      {"the same name twice", Dir("", {File("same", "1"), File("same", "2")}), "same"},
      {"no UTF-8", Dir("", {File("x\xE9", "1"), File("X\xE9", "2")}), "X\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryImage image(ImageOf(c.root));
    EXPECT_FALSE(image.ExtractAll(dir_ / "out", {}, {}, error_));
    EXPECT_EQ(error_, std::string("The disc image is damaged: two files are named \"") + c.shown + "\".");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "out"));
  }
}

// The game folder's marker says the game step finished; an image that carries its own (as a
// file or a folder, in any case) must not put it there.
TEST_F(ExtractTest, AnEntryNamedLikeTheMarkerIsLeftOutAtTheTopOnly) {
  for (const char* name : {".orvane-extracted", ".ORVANE-Extracted"}) {
    SCOPED_TRACE(name);
    std::filesystem::remove_all(dir_ / "out");
    MemoryImage image(ImageOf(Dir("", {File(name, "ok\n"), Dir("media", {File(name, "kept")}), File("z", "1")})));
    std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
    ASSERT_TRUE(image.ExtractAll(
        dir_ / "out",
        [&progress](std::uint64_t done, std::uint64_t total) {
          progress.push_back({done, total});
        },
        {}, error_))
        << error_;
    EXPECT_EQ(testing_support::FolderTree(dir_ / "out").size(), 3u);  // media, media/<name>, z
    EXPECT_EQ(testing_support::ReadFile(dir_ / "out" / "media" / name), "kept");
    EXPECT_EQ(progress.back(), std::make_pair(std::uint64_t{5}, std::uint64_t{5}));
  }
  MemoryImage folder(ImageOf(Dir("", {Dir(".orvane-extracted", {File("inside", "x")}), File("z", "1")})));
  ASSERT_TRUE(folder.ExtractAll(dir_ / "folder", {}, {}, error_)) << error_;
  EXPECT_EQ(testing_support::FolderTree(dir_ / "folder").size(), 1u);
}

// Six files of 64 KiB in two folders: each is one piece, so the cancel is asked once per file,
// right after the file is created.
XdvdfsNode SixFiles() {
  using testing_support::PatternFile;
  return Dir("", {PatternFile("f0", 65536), PatternFile("f1", 65537), Dir("g", {PatternFile("f2", 65535)}),
                  PatternFile("f3", 65536), Dir("h", {PatternFile("f4", 1000), PatternFile("f5", 70000)})});
}

bool HasTemporaryFile(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (PathToUtf8(entry.path().filename()).find(".orvane-part") != std::string::npos) return true;
  }
  return false;
}

// Cancelled while two finished files wait for their flush (held back by the test's platform, or
// as the real disk takes its time), then run again: the folder is the one an uninterrupted run
// leaves.
TEST(ExtractCommitTest, ACancelWithCommitsQueuedResumesToTheSameFolder) {
  TempDir dir;
  MemoryImage image(ImageOf(SixFiles()));
  std::string error;
  ASSERT_TRUE(image.ExtractAll(dir / "reference", {}, {}, error)) << error;
  for (const bool held : {true, false}) {
    SCOPED_TRACE(held ? "commits held" : "the real disk");
    const std::filesystem::path out = dir / (held ? "held" : "real");
    testing_support::HeldCommits commits;
    DestinationWriter writer(out, held ? commits.Platform() : DestinationWriter::Platform::Make());
    int asked = 0;
    const CancelFn cancel = [&] {
      if (!held) return ++asked == 5;  // the fifth file has just been created
      if (commits.Created() < 5) return false;
      // Files 0 and 1 went through; 2 and 3 are queued, and their flushes in flight.
      EXPECT_TRUE(testing_support::WaitUntil([&] { return commits.Waiting() == 2; }));
      commits.Release();
      return true;
    };
    if (held) commits.Hold(2);
    EXPECT_FALSE(image.ExtractAll(writer, {}, cancel, error));
    EXPECT_EQ(error, "Cancelled.");
    EXPECT_FALSE(HasTemporaryFile(out));
    ASSERT_TRUE(image.ExtractAll(out, {}, {}, error)) << error;
    EXPECT_EQ(testing_support::FolderTree(out), testing_support::FolderTree(dir / "reference"));
    EXPECT_FALSE(HasTemporaryFile(out));
  }
}

TEST(ExtractCommitTest, AFailedCommitFailsTheExtractionWithItsPlace) {
  TempDir dir;
  MemoryImage image(ImageOf(SixFiles()));
  testing_support::HeldCommits commits;
  commits.FailFlushOf("g/f2");
  DestinationWriter writer(dir / "out", commits.Platform());
  std::string error;
  EXPECT_FALSE(image.ExtractAll(writer, {}, {}, error));
  EXPECT_EQ(error, "Write error (disk full?) at " + PathToUtf8(dir / "out" / "g" / "f2"));
  EXPECT_FALSE(std::filesystem::exists(dir / "out" / "g" / "f2"));
  EXPECT_FALSE(HasTemporaryFile(dir / "out"));
}

}  // namespace
}  // namespace launcher
