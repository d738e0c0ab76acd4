// The walk of a player's game folder on what only POSIX lets a test make: links, which are not
// the disc's files and are neither followed nor copied, and a folder deeper than a path can name,
// which the walk cannot open.
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include "launcher/platform/utf8.h"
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

  FolderWalkError walk_error;
  const std::vector<FolderFile> files = GameFilesIn(temp / "disc", walk_error);
  EXPECT_TRUE(walk_error.where.empty()) << walk_error.system_text;
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].relative, "default.xex");
  std::string error;
  ASSERT_TRUE(CopyGameFolder(temp / "disc", temp / "game", {}, {}, error)) << error;
  EXPECT_EQ(testing_support::FolderTree(temp / "game").size(), 1u);
}

// A chain of folders below `top` made one at a time from the one before, until the whole path is
// longer than a path may be (PATH_MAX): the deepest folder can no longer be opened by its path,
// as a folder without the rights to read it (which root, running the tests here, always has)
// cannot. Removed the same way, folder by folder, when the test ends.
class TooDeepToName {
 public:
  explicit TooDeepToName(const std::filesystem::path& top) : top_(top), deepest_(top) {
    int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd >= 0 && deepest_.native().size() < PATH_MAX) {
      ::mkdirat(fd, kName.c_str(), 0755);
      const int next = ::openat(fd, kName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ::close(fd);
      fd = next;
      deepest_ /= kName;
    }
    if (fd >= 0) ::close(fd);
  }
  ~TooDeepToName() {
    const int fd = ::open(top_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    RemoveBelow(fd);
    ::close(fd);
  }
  TooDeepToName(const TooDeepToName&) = delete;
  TooDeepToName& operator=(const TooDeepToName&) = delete;

  const std::filesystem::path& deepest() const { return deepest_; }

 private:
  static void RemoveBelow(int parent) {
    const int fd = ::openat(parent, kName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    RemoveBelow(fd);
    ::close(fd);
    ::unlinkat(parent, kName.c_str(), AT_REMOVEDIR);
  }

  static inline const std::string kName = std::string(200, 'd');
  std::filesystem::path top_;
  std::filesystem::path deepest_;
};

// With default.xex among what was found, a copy of the rest would pass the step's check and be
// marked done while folders of the game were never read: the walk's failure fails the copy, and
// nothing is copied.
TEST(GameFolderCopyPosix, AFolderTheWalkCannotReadFailsTheCopyNamingIt) {
  testing_support::TempDir temp;
  testing_support::WriteFile(temp / "disc" / "default.xex", "x");
  const TooDeepToName deep(temp / "disc");
  ASSERT_GE(deep.deepest().native().size(), static_cast<std::size_t>(PATH_MAX));

  std::string error;
  EXPECT_FALSE(CopyGameFolder(temp / "disc", temp / "game", {}, {}, error));
  EXPECT_EQ(error,
            "Copying " + PathToUtf8(deep.deepest()) + " failed: " + std::generic_category().message(ENAMETOOLONG));
  EXPECT_FALSE(std::filesystem::exists(temp / "game"));
}

}  // namespace
}  // namespace launcher
