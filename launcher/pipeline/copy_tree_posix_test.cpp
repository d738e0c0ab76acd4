// What the POSIX file system adds to the copies: programs stay executable (the SDK copy's
// recompiler is run from there), a directory link in the payload is not followed, and a link at a
// target is replaced rather than written through.
#include <gtest/gtest.h>

#include "launcher/pipeline/copy_tree.h"
#include "launcher/pipeline/file_replace.h"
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

TEST(CopyFileOverPosix, ALinkAtTheTargetIsReplacedNotWrittenThrough) {
  const TempDir temp;
  WriteFile(temp / "new", "new");
  WriteFile(temp / "victim", "must stay");
  fs::create_symlink(temp / "victim", temp / "target");
  fs::create_symlink(temp / "victim", temp / "target.orvane-new");
  std::error_code error;
  ASSERT_TRUE(CopyFileOver(temp / "new", temp / "target", error)) << error.message();
  EXPECT_FALSE(fs::is_symlink(temp / "target"));
  EXPECT_EQ(ReadFile(temp / "target"), "new");
  EXPECT_EQ(ReadFile(temp / "victim"), "must stay");
}

}  // namespace
}  // namespace launcher
