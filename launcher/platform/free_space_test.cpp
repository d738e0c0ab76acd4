#include "launcher/platform/free_space.h"

#include <gtest/gtest.h>

#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::TempDir;

TEST(FreeSpace, GigabytesAreDecimalWithOneDecimal) {
  const std::pair<std::uint64_t, const char*> cases[] = {
      {16000000000, "16.0 GB"},
      {15999999999, "16.0 GB"},
      {6900000000, "6.9 GB"},
      {21600000000, "21.6 GB"},
      {0, "0.0 GB"},
      {7000000000, "7.0 GB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(FormatGigabytes(bytes), text) << bytes;
}

// An install folder that is still to be made is answered for its drive: the nearest existing
// ancestor is asked, and a file is answered for its folder.
TEST(FreeSpace, AFolderNotMadeYetIsAnsweredByItsNearestAncestor) {
  TempDir temp;
  testing_support::WriteFile(temp / "file.bin", "x");
  std::uint64_t direct = 0;
  ASSERT_TRUE(QueryFreeBytes(temp.path(), direct));
  ASSERT_GT(direct, 0u);
  for (const std::filesystem::path& path : {temp / "not" / "made" / "yet", temp / "file.bin"}) {
    const std::uint64_t free_bytes = FreeBytesAt(path);
    // Other programs write to the same drive meanwhile; the answer is the same drive's.
    EXPECT_GT(free_bytes, direct / 2) << path;
    EXPECT_LT(free_bytes, direct * 2) << path;
  }
  EXPECT_GT(FreeBytesAt(std::filesystem::path("relative-folder-not-made") / "x"), 0u);  // the current drive
}

TEST(FreeSpace, AFailedQueryIsZero) {
  std::uint64_t free_bytes = 7;
#ifdef _WIN32
  const std::filesystem::path missing = "\\\\?\\Volume{00000000-0000-0000-0000-000000000000}\\";
#else
  const std::filesystem::path missing = "/proc/self/fd/-1/none";
#endif
  EXPECT_FALSE(QueryFreeBytes(missing, free_bytes));
}

}  // namespace
}  // namespace launcher
