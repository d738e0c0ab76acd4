/*
 * Checks on a ten-byte file how the exact and the partial read behave at its end, and that a
 * missing path and a folder give no file.
 */
#include "launcher/platform/read_only_file.h"

#include <gtest/gtest.h>

#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

TEST(ReadOnlyFileTest, ReadsAtAnyPositionAndStopsAtTheEnd) {
  TempDir dir;
  WriteFile(dir / "file", "0123456789");
  const std::unique_ptr<ReadOnlyFile> file = OpenRegularFile(dir / "file");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->Size(), 10u);
  char bytes[8] = {};
  ASSERT_TRUE(file->ReadAt(6, bytes, 4));
  EXPECT_EQ(std::string(bytes, 4), "6789");
  EXPECT_FALSE(file->ReadAt(7, bytes, 4));  // one byte past the end
  // Only bytes 8 and 9 are left, so ReadSome returns a short count where ReadAt would fail.
  EXPECT_EQ(file->ReadSome(8, bytes, sizeof bytes), 2);
  // Position 10 is the end itself: 0, not the -1 of an error.
  EXPECT_EQ(file->ReadSome(10, bytes, sizeof bytes), 0);
}

TEST(ReadOnlyFileTest, OnlyRegularFilesOpen) {
  TempDir dir;
  EXPECT_EQ(OpenRegularFile(dir / "missing"), nullptr);
  EXPECT_EQ(OpenRegularFile(dir.path()), nullptr);
}

}  // namespace
}  // namespace launcher
