#include "cli/owner_only_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "launcher/platform/utf8.h"
#include "testing/cli_runner.h"
#include "testing/temp_dir.h"

namespace cli {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

mode_t ModeOf(const std::filesystem::path& file) {
  struct stat status {};
  EXPECT_EQ(lstat(file.c_str(), &status), 0) << file;
  return status.st_mode & 07777;
}

// Mode 0600 whatever the umask would have given, and keygen's private half is written so.
TEST(OwnerOnlyFile, IsOnlyTheOwnersWhateverTheUmask) {
  TempDir temp;
  const mode_t umask_before = umask(0);
  std::string error;
  const bool written = WriteNewOwnerOnlyFile(temp / "secret", "bytes", error);
  umask(umask_before);
  ASSERT_TRUE(written) << error;
  EXPECT_EQ(ModeOf(temp / "secret"), 0600u);
  EXPECT_EQ(ReadFile(temp / "secret"), "bytes");

  ASSERT_EQ(testing_support::RunCli({"release", "keygen", launcher::PathToUtf8(temp / "keys")}).exit_code, 0);
  EXPECT_EQ(ModeOf(temp / "keys" / "release-key.private"), 0600u);
}

// Nothing at the place is replaced or written through: a file, or a link to one elsewhere.
TEST(OwnerOnlyFile, NeverReplacesOrWritesThroughWhatIsThere) {
  TempDir temp;
  WriteFile(temp / "present", "kept");
  WriteFile(temp / "target", "kept too");
  std::filesystem::create_symlink(temp / "target", temp / "link");
  std::filesystem::create_symlink(temp / "nowhere", temp / "dangling");
  for (const char* name : {"present", "link", "dangling"}) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_FALSE(WriteNewOwnerOnlyFile(temp / name, "secret", error));
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(ReadFile(temp / "present"), "kept");
  EXPECT_EQ(ReadFile(temp / "target"), "kept too");
  EXPECT_FALSE(std::filesystem::exists(temp / "nowhere"));
}

}  // namespace
}  // namespace cli
