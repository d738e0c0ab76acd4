#include "launcher/steps/game_folder_copy.h"

#include <gtest/gtest.h>

#include <functional>
#include <system_error>

#include "launcher/platform/utf8.h"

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

// The listing fails where each case says, through the walk's seam (as root, the tests' user here,
// no folder's rights keep it from being read). Any failure fails the copy, names the place with
// the system's words, and nothing is copied; only a failure inside what is left out passes.
TEST_F(GameFolderCopyTest, AListingThatFailsAnywhereFailsTheCopy) {
  WriteFile(temp_ / "disc" / "dlc" / "pack", "p");
  const std::filesystem::path disc = temp_ / "disc";
  const std::error_code denied = std::make_error_code(std::errc::permission_denied);
  const std::error_code broken = std::make_error_code(std::errc::io_error);
  const struct {
    const char* what;
    std::filesystem::path folder;  // whose listing the fault is in
    std::function<bool(std::vector<FolderEntry>&, std::error_code&)> fault;
    std::filesystem::path named;  // empty: the copy goes through
    std::error_code why;
  } cases[] = {
      {"a subfolder cannot be opened", disc / "media",
       [&](std::vector<FolderEntry>& entries, std::error_code& error) {
         entries.clear();
         error = denied;
         return false;
       },
       disc / "media", denied},
      {"the top folder's listing breaks off", disc,
       [&](std::vector<FolderEntry>& entries, std::error_code& error) {
         entries.resize(1);
         error = broken;
         return false;
       },
       disc, broken},
      {"an entry's status cannot be read", disc,
       [&](std::vector<FolderEntry>& entries, std::error_code&) {
         for (FolderEntry& entry : entries) {
           if (entry.name == "d") entry = {"d", FileKind::Unreadable, 0, denied};
         }
         return true;
       },
       disc / "d", denied},
      {"a file's size cannot be read", disc / "media",
       [&](std::vector<FolderEntry>& entries, std::error_code&) {
         entries.at(0).error = broken;
         return true;
       },
       disc / "media" / "c", broken},
      {"the left-out DLC folder cannot be read",
       disc / "dlc",
       [&](std::vector<FolderEntry>&, std::error_code& error) {
         error = denied;
         return false;
       },
       {},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(temp_ / "game");
    const ListFolderFn list = [&](const std::filesystem::path& folder, std::vector<FolderEntry>& entries,
                                  std::error_code& error) {
      const bool listed = ListFolderOnDisk(folder, entries, error);
      return folder == c.folder ? c.fault(entries, error) : listed;
    };
    error_.clear();
    const bool copied = CopyGameFolder(disc, temp_ / "game", {}, {}, error_, list);
    if (c.named.empty()) {
      EXPECT_TRUE(copied) << error_;
      EXPECT_EQ(testing_support::FolderTree(temp_ / "game").size(), 4u);  // a, d, media and media/c
      continue;
    }
    EXPECT_FALSE(copied);
    EXPECT_EQ(error_, "Copying " + launcher::PathToUtf8(c.named) + " failed: " + c.why.message());
    EXPECT_FALSE(std::filesystem::exists(temp_ / "game"));
  }
}

}  // namespace
}  // namespace launcher
