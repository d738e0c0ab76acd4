// orvane-cli build into a folder on a drive that really is read-only (EROFS): refused at once, as
// the launcher refuses it. The run has a reader thread next to the calling one, hence
// "Concurrent".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "launcher/platform/utf8.h"
#include "launcher/settings/install_folder_access.h"
#include "testing/cli_runner.h"
#include "testing/temp_dir.h"
#include "testing/unwritable_posix.h"

namespace cli {
namespace {

TEST(ConcurrentBuildCommandPosix, AFolderOnAReadOnlyDriveIsRefusedWithExitCodeOne) {
  testing_support::TempDir temp;
  const std::filesystem::path install = temp / "drive" / "Orvane";
  testing_support::WriteFile(install / "build-tools" / "toolchain-v1.ok", "ok\n");
  testing_support::WriteFile(install / "Orvane-install.ini", "version=1.1.0\n");
  testing_support::WriteFile(install / "rf2.exe", "installed earlier");
  testing_support::WriteFile(install / "Orvane-build.log", "the last run's\n");
  const testing_support::ReadOnlyMount mount(temp / "drive");
  if (!mount.ok()) GTEST_SKIP() << "no read-only mount here: " << mount.problem;

  const testing_support::CliRun run =
      testing_support::RunCli({"build", "--install", launcher::PathToUtf8(install), "--rebuild"});
  EXPECT_EQ(run.exit_code, 1);
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines.back(), launcher::PathToUtf8(install) + ": " + launcher::kCannotWriteFolderText);
  for (const std::string& line : run.lines) EXPECT_EQ(line.rfind("step ", 0), std::string::npos) << line;
  EXPECT_EQ(testing_support::ReadFile(install / "Orvane-build.log"), "the last run's\n");
}

}  // namespace
}  // namespace cli
