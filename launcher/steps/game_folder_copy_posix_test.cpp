// Links in a player's game folder are not the disc's files: the walk neither follows nor copies
// them, whatever they point to.
#include <gtest/gtest.h>

#include "launcher/steps/game_folder_copy.h"
#include "testing/folder_tree.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

TEST(GameFolderCopyPosix, LinksAreNeitherFollowedNorCopied) {
  testing_support::TempDir temp;
  testing_support::WriteFile(temp / "elsewhere" / "secret", "not the game's");
  testing_support::WriteFile(temp / "disc" / "default.xex", "x");
  std::filesystem::create_symlink(temp / "elsewhere" / "secret", temp / "disc" / "file-link");
  std::filesystem::create_directory_symlink(temp / "elsewhere", temp / "disc" / "folder-link");

  const std::vector<FolderFile> files = GameFilesIn(temp / "disc");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].relative, "default.xex");
  std::string error;
  ASSERT_TRUE(CopyGameFolder(temp / "disc", temp / "game", {}, {}, error)) << error;
  EXPECT_EQ(testing_support::FolderTree(temp / "game").size(), 1u);
}

}  // namespace
}  // namespace launcher
