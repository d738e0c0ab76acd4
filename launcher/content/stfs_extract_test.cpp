/*
 * Builds packages with chosen block layouts, runs ExtractStfsFile on them and checks the return
 * value, the player's text and the destination's bytes together. Most tests describe a package
 * with Spec, adjust its block numbers, links or sizes, pass it to Extract and hand the result to
 * ExpectFound or ExpectError. The last two tests call ExtractStfsFile themselves, since they need
 * package files of odd sizes or a destination that exists beforehand.
 */
#include "launcher/content/stfs_extract.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "launcher/platform/utf8.h"
#include "testing/stfs_builder.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::kStfsEndOfChain;
using testing_support::PlaceStfsBlock;
using testing_support::ReadFile;
using testing_support::StfsEntry;
using testing_support::StfsPackage;
using testing_support::StfsPackageSpec;
using testing_support::StfsPattern;
using testing_support::TempDir;

// Compared as whole strings, so a change of wording in the extractor has to be made here too, and
// in the list of known failures that the fuzz target keeps.
const char kOutOfRange[] = "The package is damaged (file data out of range).";
const char kTruncated[] = "The package is damaged (file truncated).";

std::string NotFound(const std::string& path) { return "\"" + path + "\" was not found in the package."; }

// The error starts as a marker rather than empty, so that a success which cleared or wrote it
// shows up in ExpectFound.
struct Extracted {
  bool ok = false;
  std::string error = "(untouched)";
  std::string bytes;  // the destination afterwards
};

// Writes the package into `dir` and extracts `inner_path` to dir/out/file.
Extracted Extract(const TempDir& dir, const StfsPackage& package, const std::string& inner_path) {
  package.Write(dir / "package");
  Extracted result;
  // In a fresh `dir` the folder "out" does not exist yet, so a success also shows that the
  // extractor creates it.
  result.ok = ExtractStfsFile(dir / "package", inner_path, dir / "out" / "file", &result.error);
  result.bytes = ReadFile(dir / "out" / "file");
  return result;
}

void ExpectFound(const Extracted& result, const std::string& bytes) {
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.error, "(untouched)");
  // The sizes are compared first and the bytes through a bool, so a mismatch prints two numbers
  // instead of kilobytes of binary data.
  EXPECT_EQ(result.bytes.size(), bytes.size());
  EXPECT_TRUE(result.bytes == bytes);
}

void ExpectError(const Extracted& result, const std::string& error) {
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, error);
  // Holds only when nothing was at dir/out/file before the call, because a failed run leaves an
  // earlier destination in place. Callers therefore need a folder without a previous success.
  EXPECT_TRUE(result.bytes.empty());
}

StfsPackageSpec Spec(bool one_hash_table, std::vector<StfsEntry> entries) {
  StfsPackageSpec spec;
  spec.one_hash_table = one_hash_table;
  spec.entries = std::move(entries);
  return spec;
}

// Whether each hash table is stored once (true) or twice. The second copies shift the data blocks
// behind them, so the layout tests run under both.
const bool kSeparations[] = {true, false};

// The directory default.xexp stands before the file of the same name and path, so a search that
// stopped at the first matching name would fail here.
TEST(ExtractStfsFile, FindsFilesOnlyUnderTheirFullPath) {
  for (const bool one_hash_table : kSeparations) {
    for (const bool consecutive : {true, false}) {
      SCOPED_TRACE(std::string(one_hash_table ? "one table" : "two tables") + (consecutive ? ", consecutive" : ""));
      // Parent indexes count the non-empty entries: the empty slot first shifts every index.
      const StfsPackage package(
          Spec(one_hash_table,
               {
                   {.name = ""},
                   {.name = "data", .directory = true},          // 0
                   {.name = "default.xexp", .directory = true},  // 1: a directory named like the file
                   {.name = "default.xexp", .consecutive = consecutive, .data = StfsPattern(5000, 1)},              // 2
                   {.name = "default.xexp", .parent = 0, .consecutive = consecutive, .data = StfsPattern(300, 2)},  // 3
                   {.name = "sub", .parent = 0, .directory = true},                                                 // 4
                   {.name = "deep.bin", .parent = 4, .consecutive = consecutive, .data = StfsPattern(9000, 3)},     // 5
                   {.name = "orphan.bin", .parent = 0x0100, .consecutive = consecutive, .data = StfsPattern(10, 4)},
               }));
      const struct {
        std::string path;
        std::string bytes;
      } found[] = {
          {"default.xexp", StfsPattern(5000, 1)},
          {"data/default.xexp", StfsPattern(300, 2)},
          {"data/sub/deep.bin", StfsPattern(9000, 3)},
          {"/orphan.bin", StfsPattern(10, 4)},  // a parent outside the list stands for an empty path
      };
      for (const auto& f : found) {
        SCOPED_TRACE(f.path);
        const TempDir dir;
        ExpectFound(Extract(dir, package, f.path), f.bytes);
      }
      // Near misses: names without their folders, folders instead of files, another letter case
      // and extra slashes. "orphan.bin" fails because its full path is an empty parent, a slash
      // and the name; the empty string must not match the empty slot.
      for (const std::string path : {"deep.bin", "sub/deep.bin", "data/sub", "data", "Default.xexp", "/default.xexp",
                                     "default.xexp/", "data//default.xexp", "orphan.bin", ""}) {
        SCOPED_TRACE(path);
        const TempDir dir;
        ExpectError(Extract(dir, package, path), NotFound(path));
      }
    }
  }
}

TEST(ExtractStfsFile, ReadsEverySizeConsecutiveOrChainedInAnyOrder) {
  const struct {
    const char* name;
    bool consecutive;
    std::vector<std::uint32_t> blocks;  // empty: the builder's own run
  } layouts[] = {
      {"consecutive", true, {}},
      {"chained in order", false, {}},
      {"chained backwards", false, {9, 7, 5, 3}},
  };
  for (const bool one_hash_table : kSeparations) {
    for (const auto& layout : layouts) {
      // Sizes around a block's end: 4096 fills one block exactly, 4097 needs a second for a single
      // byte, and 3 * 4096 + 5 takes four, as many as the backwards layout lists.
      for (const std::size_t size : {0u, 1u, 4095u, 4096u, 4097u, 3 * 4096u + 5}) {
        SCOPED_TRACE(std::string(layout.name) + (one_hash_table ? ", one table, " : ", two tables, ") +
                     std::to_string(size));
        const std::string data = StfsPattern(size, 5);
        const StfsPackage package(
            Spec(one_hash_table,
                 {{.name = "x", .data = StfsPattern(8192, 9)},  // the neighbour, so that a wrong block shows
                  {.name = "default.xexp", .consecutive = layout.consecutive, .data = data, .blocks = layout.blocks}}));
        const TempDir dir;
        ExpectFound(Extract(dir, package, "default.xexp"), data);
        // For size 0 the bytes would look the same if no file had been written, so its existence
        // is checked separately.
        EXPECT_TRUE(std::filesystem::is_regular_file(dir / "out" / "file"));
      }
    }
  }
}

// "up" takes blocks 160 to 185, across the first level-1 table and the second level-0 table;
// "down" hops across them at every block. The file table takes two blocks, the first after the
// data and the second before it.
TEST(ExtractStfsFile, CrossesTheFirstLevelOneTable) {
  // Both files take 26 blocks; "down" stops 7 bytes short, so its last block is only partly used.
  const std::string up = StfsPattern(26 * 4096, 1);
  const std::string down = StfsPattern(26 * 4096 - 7, 2);
  std::vector<std::uint32_t> up_blocks, down_blocks;
  // A level-0 table covers 170 blocks, so the boundary lies between blocks 169 and 170. The loop
  // gives "up" 160, 161, ... 185 and "down" 186, 159, 187, 158, ... 198, 147, where each link
  // leads to the other side.
  for (std::uint32_t i = 0; i < 13; ++i) {
    up_blocks.push_back(160 + 2 * i);
    up_blocks.push_back(161 + 2 * i);
    down_blocks.push_back(186 + i);
    down_blocks.push_back(159 - i);
  }
  for (const bool one_hash_table : kSeparations) {
    SCOPED_TRACE(one_hash_table ? "one table" : "two tables");
    // A file table block holds 64 entries of 64 bytes, so 68 empty files push "up" and "down" into
    // the second one. That makes the table's own chain from block 230 to block 2 necessary for
    // finding them.
    StfsPackageSpec spec = Spec(one_hash_table, testing_support::StfsEmptyFiles("empty", 68));
    spec.entries.push_back({.name = "up", .consecutive = true, .data = up, .blocks = up_blocks});
    spec.entries.push_back({.name = "down", .data = down, .blocks = down_blocks});
    spec.table_blocks = {230, 2};
    const StfsPackage package(spec);
    const TempDir dir;
    ExpectFound(Extract(dir, package, "up"), up);
    ExpectFound(Extract(dir, package, "down"), down);
    // Only as many file table blocks as the header counts are read.
    spec.table_block_count = 1;
    // A new folder, because the successful runs above left a file at dir/out/file and ExpectError
    // wants none.
    const TempDir other;
    ExpectError(Extract(other, StfsPackage(spec), "up"), NotFound("up"));
  }
}

// Past 28,900 blocks the level-2 table and the second level-1 table come in; the package is about
// 119 MB, written sparse.
TEST(ExtractStfsFile, CrossesTheLevelTwoTable) {
  for (const bool one_hash_table : kSeparations) {
    SCOPED_TRACE(one_hash_table ? "one table" : "two tables");
    StfsPackageSpec spec = Spec(one_hash_table, {});
    // Three blocks on each side of the boundary: 28,900 is 170 x 170, the number of data blocks
    // under one level-1 table.
    spec.entries.push_back({.name = "across",
                            .consecutive = true,
                            .data = StfsPattern(6 * 4096, 1),
                            .blocks = {28'897, 28'898, 28'899, 28'900, 28'901, 28'902}});
    // Starts past the boundary, falls back to block 100 and ends just below 28,900, so following
    // the chain needs hash tables from both sides.
    spec.entries.push_back({.name = "hops", .data = StfsPattern(3 * 4096, 2), .blocks = {28'903, 100, 28'896}});
    spec.table_blocks = {28'904};
    const StfsPackage package(spec);
    const TempDir dir;
    ExpectFound(Extract(dir, package, "across"), StfsPattern(6 * 4096, 1));
    ExpectFound(Extract(dir, package, "hops"), StfsPattern(3 * 4096, 2));
  }
}

TEST(ExtractStfsFile, ConsecutiveFilesNeverReadHashEntries) {
  for (const bool one_hash_table : kSeparations) {
    SCOPED_TRACE(one_hash_table ? "one table" : "two tables");
    const std::string data = StfsPattern(3 * 4096, 1);
    StfsPackageSpec spec = Spec(one_hash_table, {{.name = "a", .consecutive = true, .data = data, .blocks = {1, 2, 3}},
                                                 {.name = "b", .data = StfsPattern(4096, 2), .blocks = {5}}});
    // The links contradict the consecutive flag: a reader that followed them would go from block 1
    // to block 5 and return bytes of "b", or stop after block 2 with the third block unread.
    spec.next_blocks = {{1, 5}, {2, kStfsEndOfChain}};
    const TempDir dir;
    ExpectFound(Extract(dir, StfsPackage(spec), "a"), data);
  }
}

// One file "f" of 5000 bytes in blocks 1 and 2 (904 bytes in block 2), damaged in one way each.
TEST(ExtractStfsFile, DamagedPackagesGiveTheirTexts) {
  const std::string data = StfsPattern(5000, 1);
  // Completes a case's entry with the usual name, data and blocks wherever the case left them
  // empty. `size` and `first_block` pass through as given, so an entry can claim a size or a start
  // that its data does not have.
  const auto file = [&](StfsEntry changes) {
    changes.name = changes.name.empty() ? "f" : changes.name;
    if (changes.data.empty()) changes.data = data;
    if (changes.blocks.empty()) changes.blocks = {1, 2};
    return changes;
  };
  // Byte positions of the file's last block and of the file table, for the cases that cut the
  // package. The file's 5000 bytes leave 904 in block 2, so a cut at block2 + 904 keeps the last
  // byte and one at block2 + 903 loses it.
  const std::uint64_t block2 = PlaceStfsBlock(2, true, 0x971A).data;
  const std::uint64_t table = PlaceStfsBlock(0, true, 0x971A).data;
  const struct {
    const char* name;
    std::vector<StfsEntry> entries;
    std::map<std::uint32_t, std::uint32_t> next_blocks;
    // Unset, this and the table block count leave the builder's own values; a count of 0 is
    // therefore different from no count.
    std::optional<std::uint64_t> size;
    std::optional<std::uint16_t> table_block_count;
    std::string wanted;
    std::string error;  // empty: found whole
  } cases[] = {
      {"first block past the end", {file({.first_block = 40})}, {}, {}, {}, "f", kOutOfRange},
      {"chain leading past the end", {file({})}, {{1, 40}}, {}, {}, "f", kOutOfRange},
      // The end mark is no block number: read as one, it would lie past the end ("out of range").
      {"chain reaching the end mark 0xFFFFFF before the file's size",
       {file({.size = 9000})},
       {{2, kStfsEndOfChain}},
       {},
       {},
       "f",
       kTruncated},
      {"chain looping on itself", {file({.size = 0xFFFFFFFF})}, {{2, 1}}, {}, {}, "f", kTruncated},
      {"cut one byte before the file's end", {file({})}, {}, block2 + 903, {}, "f", kOutOfRange},
      {"cut right after the file's end", {file({})}, {}, block2 + 904, {}, "f", ""},
      {"cut inside the file table", {file({})}, {}, table + 4095, {}, "f", NotFound("f")},
      {"no file table blocks counted", {file({})}, {}, {}, 0, "f", NotFound("f")},
      // Folders 0 and 1 are each other's parent; folder 2 is its own.
      {"parents in a loop",
       {{.name = "a", .parent = 1, .directory = true},
        {.name = "b", .parent = 0, .directory = true},
        {.name = "c", .parent = 2, .directory = true},
        file({.parent = 0}),
        file({.name = "g", .parent = 2})},
       {},
       {},
       {},
       "a/b/a/b/a/f",
       NotFound("a/b/a/b/a/f")},
      {"a parent that is itself", {file({.parent = 0})}, {}, {}, {}, "f/f", NotFound("f/f")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StfsPackageSpec spec = Spec(true, c.entries);
    spec.next_blocks = c.next_blocks;
    spec.size = c.size;
    spec.table_block_count = c.table_block_count;
    const TempDir dir;
    const Extracted result = Extract(dir, StfsPackage(spec), c.wanted);
    if (c.error.empty()) {
      ExpectFound(result, data);
    } else {
      ExpectError(result, c.error);
    }
  }
}

TEST(ExtractStfsFile, PackagesOfTheWrongSizeOrMissingSaySo) {
  const TempDir dir;
  const std::string header = testing_support::BuildStfsHeader({});
  testing_support::WriteFile(dir / "4095", header.substr(0, 4095));
  testing_support::WriteFile(dir / "4096", header.substr(0, 4096));
  // One byte past the bound (a hole, so nothing near that size is written).
  testing_support::WriteFile(dir / "past 512 MiB", header);
  std::filesystem::resize_file(dir / "past 512 MiB", (std::uint64_t{512} << 20) + 1);
  // 4095 and 4096 bytes lie on either side of the smallest accepted size. A package that does not
  // exist gets the same text as one that is too short.
  const struct {
    const char* package;
    std::string error;
  } cases[] = {
      {"4095", "Package too small."},
      {"missing", "Package too small."},
      {"past 512 MiB", "Package too large."},
      {"4096", NotFound("default.xexp")},  // big enough, with no file table in it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.package);
    std::string error;
    EXPECT_FALSE(ExtractStfsFile(dir / c.package, "default.xexp", dir / "out", &error));
    EXPECT_EQ(error, c.error);
  }
  // Here "out" is the destination itself, not a folder around it, and it is shared by the four
  // cases, so one check covers them.
  EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}

// The destination only ever changes as a whole: a run that fails leaves it as it was, one that
// succeeds replaces it, and the temporary file beside it never stays.
TEST(ExtractStfsFile, ReplacesTheDestinationOnlyWhenWhole) {
  const TempDir dir;
  const std::string data = StfsPattern(6000, 1);
  StfsPackage(Spec(true, {{.name = "default.xexp", .data = data}})).Write(dir / "package");
  const std::filesystem::path destination = dir / "game" / "default.xexp";
  const std::filesystem::path partial = dir / "game" / "default.xexp.orvane-part";
  // A leftover under the temporary file's name must not block a later run. The suffix is spelled
  // out here and below, so these checks mean nothing if the extractor's suffix changes.
  testing_support::WriteFile(destination, "old");
  testing_support::WriteFile(partial, "left by a killed run");

  std::string error;
  // The package is readable and only the inner path is wrong, so the failure comes from the search
  // and the old bytes must survive it.
  EXPECT_FALSE(ExtractStfsFile(dir / "package", "missing", destination, &error));
  EXPECT_EQ(ReadFile(destination), "old");

  EXPECT_TRUE(ExtractStfsFile(dir / "package", "default.xexp", destination, &error));
  EXPECT_TRUE(ReadFile(destination) == data);
  EXPECT_FALSE(std::filesystem::exists(partial));

  // Nowhere to write: under a file, and over a folder.
  const std::filesystem::path blocker = *PathFromUtf8("blocker-\xC3\xA9");
  // The accented name also shows that the path appears as UTF-8 in the error text.
  testing_support::WriteFile(dir / blocker, "a file where a folder should be");
  std::filesystem::create_directories(dir / "folder");
  // The first target has a file in place of its parent folder, so no folder can be created. The
  // second has a usable parent but is itself a folder, which a file cannot replace; a temporary
  // file written beside it would have to be removed again.
  for (const std::filesystem::path& target : {dir / blocker / "default.xexp", dir / "folder"}) {
    SCOPED_TRACE(PathToUtf8(target));
    EXPECT_FALSE(ExtractStfsFile(dir / "package", "default.xexp", target, &error));
    EXPECT_EQ(error, "Cannot write " + PathToUtf8(target));
    // Copied because += changes the path in place. For the target under a file, exists() returns
    // false instead of throwing.
    std::filesystem::path left = target;
    EXPECT_FALSE(std::filesystem::exists(left += ".orvane-part"));
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
}

}  // namespace
}  // namespace launcher
