#include "launcher/platform/shell_open_posix.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

std::string WaitForFile(const std::filesystem::path& file) {
  for (int i = 0; i < 200 && !std::filesystem::exists(file); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // let the writer finish its line
  return ReadFile(file);
}

TEST(ShellOpen, AProgramStartsDirectlyAndTheRestGoesToTheDesktopOpener) {
  TempDir dir;
  const std::filesystem::path game = dir / "game" / "rf2";
  WriteFile(game, "#!/bin/sh\necho started > started.txt\n");
  chmod(game.c_str(), 0755);
  WriteFile(dir / "notes.txt", "text");

  EXPECT_EQ(OpenCommandFor(game), std::vector<std::string>{std::filesystem::absolute(game).string()});
  const std::string notes = (dir / "notes.txt").string();
  EXPECT_EQ(OpenCommandFor(dir / "notes.txt"), (std::vector<std::string>{"xdg-open", notes}));
  EXPECT_EQ(OpenCommandFor(dir / "game"), (std::vector<std::string>{"xdg-open", (dir / "game").string()}));
}

TEST(ShellOpen, SpawnedProgramRunsInItsFolderAndIsNotWaitedFor) {
  TempDir dir;
  const std::filesystem::path game = dir / "game" / "rf2";
  // Notes its standard streams and where it runs, then lingers: SpawnDetached must return while it
  // still runs.
  WriteFile(game,
            "#!/bin/sh\ns=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2)\necho \"$s\" > streams.txt\npwd > "
            "where.txt\nsleep 2\n");
  chmod(game.c_str(), 0755);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(SpawnDetached({game.string()}, game.parent_path()));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(WaitForFile(dir / "game" / "where.txt"), std::filesystem::canonical(game.parent_path()).string() + "\n");
  EXPECT_EQ(ReadFile(dir / "game" / "streams.txt"), "/dev/null\n/dev/null\n/dev/null\n");  // none of ours
  EXPECT_FALSE(SpawnDetached({(dir / "missing").string()}, {}));
  EXPECT_FALSE(SpawnDetached({game.string()}, dir / "no-such-folder"));
}

}  // namespace
}  // namespace launcher
