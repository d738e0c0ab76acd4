/*
 * Feeds table texts to ParseToolTable and files to ReadToolTableFile, and pins both the parsed
 * fields and the exact problem texts. RowLine and FiveRows build valid input, so a case spells out
 * just what it breaks. Addresses are compared as text; no test fetches one.
 */
#include "cli/tool_table_file.h"

#include <gtest/gtest.h>

#include "testing/temp_dir.h"

namespace cli {
namespace {

// Exactly 64 uppercase characters, the accepted form; a case below shows lowercase refused.
const std::string kDigest(64, 'A');

std::string RowLine(const std::string& label, const std::string& folder, const std::string& digest = kDigest) {
  return label + "\thttp://127.0.0.1:8080/" + label + ".zip\t" + digest + "\t" + folder + "\n";
}

std::string FiveRows() {
  return RowLine("LLVM", "clang") + RowLine("xz", "xz") + RowLine("CMake", "cmake") + RowLine("Ninja", "ninja") +
         RowLine("xwin", "xwin");
}

TEST(ToolTableFile, FiveRowsInTheirOrderWithCommentsAndBlankLines) {
  std::string problem;
  // The comment line ends in CR LF, and blank lines stand before and after the rows: none may
  // count as a row.
  const std::optional<launcher::ToolTable> table =
      ParseToolTable("# offline mirror\r\n\n" + FiveRows() + "\n# end\n", problem);
  ASSERT_TRUE(table) << problem;
  // Each check takes another row, so rows read in the wrong order would fail.
  EXPECT_EQ(table->llvm.label, "LLVM");
  EXPECT_EQ(table->xz.folder, "xz");
  EXPECT_EQ(table->cmake.url, "http://127.0.0.1:8080/CMake.zip");
  EXPECT_EQ(table->ninja.sha256, kDigest);
  EXPECT_EQ(table->xwin.folder, "xwin");
}

TEST(ToolTableFile, AMalformedLineIsNamed) {
  const std::pair<std::string, std::string> cases[] = {
      {RowLine("LLVM", "clang") + "xz\thttp://x/xz.zip\t" + kDigest + "\n",
       "line 2: expected 4 fields separated by tabs, found 3"},
      {"\n" + RowLine("LLVM", "clang", std::string(64, 'a')),
       "line 2: the SHA-256 must be 64 uppercase hexadecimal characters"},
      {RowLine("LLVM", "../outside"), "line 1: the folder must be one plain folder name"},
      {RowLine("LLVM", ".."), "line 1: the folder must be one plain folder name"},
      {"LLVM\tftp://x/a.zip\t" + kDigest + "\tclang\n", "line 1: the address must start with https:// or http://"},
      {"\thttp://x/a.zip\t" + kDigest + "\tclang\n", "line 1: the label is empty"},
      {FiveRows() + RowLine("extra", "extra"), "line 6: the table has five rows; this is a sixth"},
      {RowLine("LLVM", "clang"), "the table ends after 1 of its five rows (LLVM, xz, CMake, Ninja, xwin)"},
  };
  for (const auto& [text, expected] : cases) {
    std::string problem;
    EXPECT_FALSE(ParseToolTable(text, problem)) << text;
    EXPECT_EQ(problem, expected);
  }
}

// Only a regular file of at most 1 MiB is read; at the bound it is read and parsed.
TEST(ToolTableFile, OnlyASmallRegularFileIsRead) {
  const testing_support::TempDir temp;
  testing_support::WriteFile(temp / "tools.txt", FiveRows());
  // One line without a tab: the parser's complaint about one field proves that a file of exactly
  // 1,048,576 bytes was read.
  testing_support::WriteFile(temp / "at the bound", std::string(kMaxToolTableFileBytes, 'x'));
  testing_support::WriteFile(temp / "over the bound", std::string(kMaxToolTableFileBytes + 1, 'x'));
  std::filesystem::create_directories(temp / "folder");
  const std::pair<const char*, const char*> cases[] = {
      {"tools.txt", ""},
      {"at the bound", "line 1: expected 4 fields separated by tabs, found 1"},
      {"over the bound", "too large"},
      {"folder", "not a regular file"},
      {"missing", "the file cannot be read"},
  };
  for (const auto& [name, expected] : cases) {
    std::string problem;
    const std::optional<launcher::ToolTable> table = ReadToolTableFile(temp / name, problem);
    // An empty expected text stands for a file that must yield a table.
    EXPECT_EQ(table.has_value(), *expected == '\0') << name;
    EXPECT_EQ(problem, expected) << name;
  }
}

}  // namespace
}  // namespace cli
