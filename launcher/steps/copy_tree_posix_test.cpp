// What the POSIX file system adds to the copies: programs stay executable (the SDK copy's
// recompiler is run from there), a directory link in the payload is not followed, and a link at a
// target is replaced rather than written through.
#include <gtest/gtest.h>

#include "launcher/steps/copy_tree.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

TEST(CopyTreeChangedPosix, KeepsProgramsRunnableAndDoesNotFollowFolderLinks) {
  const TempDir temp;
  WriteFile(temp / "src" / "bin" / "portgen.exe", "#!/bin/sh\n");
  fs::permissions(temp / "src" / "bin" / "portgen.exe", fs::perms::owner_all);
  WriteFile(temp / "elsewhere" / "big.bin", "not part of the tree");
  fs::create_directory_symlink(temp / "elsewhere", temp / "src" / "linked");
  std::string error;
  ASSERT_EQ(CopyTreeChanged(temp / "src", temp / "dst", error), 1) << error;
  EXPECT_NE(fs::status(temp / "dst" / "bin" / "portgen.exe").permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_FALSE(fs::exists(temp / "dst" / "linked"));
}

// Links in the copy's place: a file link is replaced, a folder link stops the copy.
TEST(CopyTreeChangedPosix, NothingIsWrittenThroughALinkInTheDestination) {
  const TempDir temp;
  WriteFile(temp / "src" / "target", "new");
  WriteFile(temp / "src" / "sub" / "file", "new too");
  WriteFile(temp / "victim", "must stay");
  fs::create_directories(temp / "dst");
  fs::create_symlink(temp / "victim", temp / "dst" / "target");
  std::string error;
  ASSERT_EQ(CopyTreeChanged(temp / "src", temp / "dst", error), 2) << error;
  EXPECT_FALSE(fs::is_symlink(temp / "dst" / "target"));
  EXPECT_EQ(ReadFile(temp / "dst" / "target"), "new");
  EXPECT_EQ(ReadFile(temp / "victim"), "must stay");

  fs::remove_all(temp / "dst" / "sub");
  fs::create_directories(temp / "elsewhere");
  fs::create_directory_symlink(temp / "elsewhere", temp / "dst" / "sub");
  EXPECT_EQ(CopyTreeChanged(temp / "src", temp / "dst", error), -1);
  EXPECT_NE(error.find("a link is in the way"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_empty(temp / "elsewhere"));
}

}  // namespace
}  // namespace launcher
