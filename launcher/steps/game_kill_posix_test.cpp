// A build killed in the middle of extracting the game (SIGKILL, so nothing of it cleans up) and
// run again ends with the same game folder as a build that was never interrupted: every file
// whole, none left under its temporary name. The test watches the game folder fill up and kills
// orvane-cli-fixtures once a third of the game's bytes are there.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "launcher/platform/utf8.h"
#include "launcher/settings/folders.h"
#include "testing/cli_runner.h"
#include "testing/fixture_game.h"
#include "testing/folder_tree.h"
#include "testing/sanitized.h"
#include "testing/spawned_process_posix.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::TempDir;

// Enough data in files of several sizes that the kill lands between and inside files.
constexpr std::uint64_t kGameData = 192u << 20;

// The bytes of the regular files under the folder so far, temporary ones included. Files are
// renamed while we look, so entries that vanish are passed over.
std::uint64_t BytesIn(const std::filesystem::path& folder) {
  std::uint64_t bytes = 0;
  std::error_code error;
  std::filesystem::recursive_directory_iterator it(folder, error);
  for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    std::error_code ignored;
    if (it->is_regular_file(ignored)) {
      const std::uintmax_t size = it->file_size(ignored);
      if (!ignored) bytes += size;
    }
  }
  return bytes;
}

std::uint64_t BytesOf(const testing_support::XdvdfsNode& node) {
  std::uint64_t bytes = node.is_directory ? 0 : node.Size();
  for (const testing_support::XdvdfsNode& child : node.children) bytes += BytesOf(child);
  return bytes;
}

bool HasTemporaryFile(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().filename().string().find(".orvane-part") != std::string::npos) return true;
  }
  return false;
}

class GameKill : public ::testing::Test {
 protected:
  GameKill() {
    testing_support::WriteFixtureDiscImage(temp_ / "game.iso", kGameData);
    testing_support::WriteFile(temp_ / "TU_2", testing_support::FixtureTitleUpdate());
  }

  // The toolchain counts as downloaded, so the build goes straight to the game.
  std::vector<std::string> Arguments(const std::filesystem::path& install) const {
    testing_support::WriteFile(ToolchainMarker(install), "ok\n");
    return {"build",
            "--install",
            PathToUtf8(install),
            "--game",
            PathToUtf8(temp_ / "game.iso"),
            "--title-update",
            PathToUtf8(temp_ / "TU_2")};
  }

  // A whole run; it stops at the build step, which is not this test's.
  void BuildThrough(const std::filesystem::path& install) {
    const testing_support::CliRun run = testing_support::RunCli(Arguments(install), "orvane-cli-fixtures");
    ASSERT_TRUE(std::filesystem::exists(install / "game" / ".orvane-extracted")) << run.Text();
  }

  TempDir temp_;
};

TEST_F(GameKill, AnExtractionKilledMidwayResumesToTheSameGameFolder) {
  ORVANE_SKIP_WHEN_SANITIZED();
  const std::filesystem::path install = temp_ / "install";
  std::vector<std::string> arguments = Arguments(install);
  arguments.insert(arguments.begin(), testing_support::CliPath("orvane-cli-fixtures").string());
  {
    testing_support::SpawnedProcess build(arguments, temp_ / "killed.log");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (BytesIn(install / "game") < kGameData / 3 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    build.Kill();
    EXPECT_EQ(build.Wait(), 128 + 9);
  }
  const std::uint64_t left = BytesIn(install / "game");
  ASSERT_GE(left, kGameData / 3) << testing_support::ReadFile(temp_ / "killed.log");
  // Killed during the extraction, not after it.
  ASSERT_LT(left, BytesOf(testing_support::FixtureGameTree(kGameData)))
      << testing_support::ReadFile(temp_ / "killed.log");
  ASSERT_FALSE(std::filesystem::exists(install / "game" / ".orvane-extracted"));

  BuildThrough(install);
  BuildThrough(temp_ / "reference");
  EXPECT_EQ(testing_support::FolderTree(install / "game"), testing_support::FolderTree(temp_ / "reference" / "game"));
  EXPECT_FALSE(HasTemporaryFile(install / "game"));
}

}  // namespace
}  // namespace launcher
