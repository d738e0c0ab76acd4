#include "launcher/steps/game_folder_copy.h"

#include <gtest/gtest.h>

#include "testing/folder_tree.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

class GameFolderCopyTest : public ::testing::Test {
 protected:
  GameFolderCopyTest() {
    WriteFile(temp_ / "disc" / "a", "aaa");
    WriteFile(temp_ / "disc" / "media" / "c", "ccccc");
    WriteFile(temp_ / "disc" / "d", "dd");
  }

  bool Copy(const CancelFn& cancel = {}) {
    return CopyGameFolder(
        temp_ / "disc", temp_ / "game",
        [this](std::uint64_t done, std::uint64_t total) {
          progress_.push_back({done, total});
        },
        cancel, error_);
  }

  TempDir temp_;
  std::string error_;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> progress_;
};

// A file already in place with the source's size is kept unread, and counts like a copied one.
TEST_F(GameFolderCopyTest, ReportsProgressAfterEveryFileCopiedOrKept) {
  WriteFile(temp_ / "game" / "media" / "c", "CCCCC");
  WriteFile(temp_ / "game" / "d", "long");
  ASSERT_TRUE(Copy()) << error_;
  EXPECT_EQ(ReadFile(temp_ / "game" / "media" / "c"), "CCCCC");
  EXPECT_EQ(ReadFile(temp_ / "game" / "d"), "dd");
  EXPECT_EQ(ReadFile(temp_ / "game" / "a"), "aaa");
  ASSERT_EQ(progress_.size(), 3u);
  std::uint64_t before = 0;
  for (const auto& [done, total] : progress_) {
    EXPECT_EQ(total, 10u);
    const std::uint64_t step = done - before;
    EXPECT_TRUE(step == 3 || step == 5 || step == 2) << step;
    before = done;
  }
  EXPECT_EQ(before, 10u);
}

TEST_F(GameFolderCopyTest, ACancelStopsBeforeTheNextFile) {
  EXPECT_FALSE(Copy([this] { return !progress_.empty(); }));
  EXPECT_EQ(error_, "Cancelled.");
  ASSERT_EQ(progress_.size(), 1u);
  std::size_t files = 0;
  for (const auto& [name, what] : testing_support::FolderTree(temp_ / "game")) files += what != "folder";
  EXPECT_EQ(files, 1u);  // the one copied, and no temporary file
}

}  // namespace
}  // namespace launcher
