#include "launcher/report/file_tail.h"

#include <gtest/gtest.h>

#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

TEST(FileTail, KeepsTheLastBytesFromALineStart) {
  struct Case {
    const char* bytes;
    std::size_t limit;
    const char* kept;
  };
  const Case cases[] = {
      {"first\nsecond\nthird\n", 64, "first\nsecond\nthird\n"},  // short enough: whole
      {"first\nsecond\nthird\n", 19, "first\nsecond\nthird\n"},  // exactly the limit
      {"first\nsecond\nthird\n", 18, "second\nthird\n"},         // "irst" would lead: from the next line
      {"first\r\nsecond\r\nthird\r\n", 10, "third\r\n"},
      {"first\nsecond\nthird", 7, "d\nthird"},  // one line end: no whole line to start from
      {"one long line\n", 8, "ng line\n"},      // cut after its only line end, nothing would be left
      {"no line ends at all", 8, "s at all"},   // nothing to start from: the bytes as they are
      {"", 8, ""},
  };
  TempDir dir;
  for (const Case& c : cases) {
    WriteFile(dir / "log.txt", c.bytes);
    const std::optional<std::string> kept = ReadFileTail(dir / "log.txt", c.limit);
    ASSERT_TRUE(kept) << c.bytes;
    EXPECT_EQ(*kept, c.kept) << c.bytes << " / " << c.limit;
    EXPECT_EQ(KeepTail(c.bytes, c.limit), c.kept) << c.bytes << " / " << c.limit;
  }
}

TEST(FileTail, OnlyRegularFilesAreRead) {
  TempDir dir;
  std::filesystem::create_directories(dir / "folder.log");
  EXPECT_FALSE(ReadFileTail(dir / "missing.log"));
  EXPECT_FALSE(ReadFileTail(dir / "folder.log"));
}

}  // namespace
}  // namespace launcher
