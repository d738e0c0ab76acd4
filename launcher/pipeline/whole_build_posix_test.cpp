// A whole build through orvane-cli-fixtures, from the player's files to a game that plays: the
// toolchain from the loopback server, the fixture game's disc image, Title Update #2 and two DLC
// packs, the real CMake, Ninja and clang over the sample payload, and the install. Then the home
// screen's rebuild of that folder, which finds every step's work done, and the rebuild that puts
// back an rf2.exe an antivirus took.
//
// Native build only (the real tools); skipped in the sanitizer builds (testing/sanitized.h). The
// loopback server is a thread of the test, hence "Concurrent".
#include <signal.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "launcher/platform/utf8.h"
#include "launcher/settings/install_state.h"
#include "launcher/steps/game_is_running.h"
#include "launcher/version.h"
#include "payload-sample/tests/payload_fixture.h"
#include "testing/cli_runner.h"
#include "testing/folder_tree.h"
#include "testing/processes_in_folder.h"
#include "testing/sanitized.h"
#include "testing/temp_dir.h"
#include "testing/whole_build.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::IsSupersetOf;
using testing::SizeIs;
using testing_support::TempDir;

// The games running from the install folder (started by --play), closed as a player closes them
// when the test is done with them, or on its way out.
class PlayedGames {
 public:
  explicit PlayedGames(fs::path install) : install_(std::move(install)) {}
  ~PlayedGames() { Close(); }
  void Close() const {
    for (const auto& process : testing_support::ProcessesWorkingIn(install_)) {
      if (process.command_line.find("rf2.exe") != std::string::npos) kill(static_cast<pid_t>(process.pid), SIGTERM);
    }
    for (int i = 0; i < 200 && GameIsRunning(install_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }

 private:
  fs::path install_;
};

// The installed game and what it reads: everything of the install folder but the build folder and
// the logs of the build and of the game's sessions.
std::map<std::string, std::string> Installed(const fs::path& install) {
  std::map<std::string, std::string> tree = testing_support::FolderTree(install);
  std::erase_if(tree, [](const auto& entry) {
    const std::string& name = entry.first;
    return name == "Orvane-build.log" || name == "build" || name.starts_with("build/") || name == "logs" ||
           name.starts_with("logs/");
  });
  return tree;
}

TEST(WholeBuildConcurrent, FromThePlayersFilesToAGameThatPlaysThenRebuildsWithNothingToDoAndWithoutRf2Exe) {
  ORVANE_SKIP_WHEN_SANITIZED();
  TempDir temp;
  testing_support::WholeBuildInputs inputs(temp / "inputs");
  const fs::path install = temp / "install";
  const PlayedGames played(install);

  std::vector<std::string> first = inputs.FirstBuild(install);
  first.push_back("--play");
  const testing_support::CliRun built = testing_support::RunCli(first, "orvane-cli-fixtures");
  ASSERT_EQ(built.exit_code, 0) << built.Text();
  EXPECT_EQ(built.lines.back(), PathToUtf8(install / "rf2.exe"));
  EXPECT_THAT(built.lines,
              IsSupersetOf({std::string("step 5/6 Recompile and build Orvane: Done"),
                            "Installed: " + PathToUtf8(install / "rf2.exe") + " (Orvane " + LauncherVersion + ")",
                            std::string("step 6/6 Finish the install: Done"), std::string("Done.")}));
  EXPECT_TRUE(fs::is_regular_file(install / "rf2.exe"));
  EXPECT_TRUE(fs::is_regular_file(install / "rf2.toml"));
  EXPECT_TRUE(fs::is_regular_file(install / "game" / "default.xexp"));
  EXPECT_THAT(testing_support::FolderTree(install / "game" / "dlc"), SizeIs(2));
  EXPECT_EQ(ReadInstalledVersion(install), LauncherVersion);
  EXPECT_FALSE(fs::is_empty(install / "shaders"));

  // Started by --play: from its own folder, with the code recompiled from the fixture game.
  ASSERT_TRUE(payload_testing::WaitForLogLine(install, "Watching for Orvane-update-ready")) << built.Text();
  const auto sessions = payload_testing::SessionLogs(install);
  ASSERT_THAT(sessions, SizeIs(1));
  EXPECT_EQ(sessions[0].front(), std::string("Session started: Ravenfall II, built by Orvane ") + LauncherVersion);
  EXPECT_THAT(sessions[0], Contains("Game folder: " + PathToUtf8(install)));
  played.Close();

  const auto installed = Installed(install);
  const testing_support::CliRun rebuilt = testing_support::RunCli(inputs.Rebuild(install), "orvane-cli-fixtures");
  ASSERT_EQ(rebuilt.exit_code, 0) << rebuilt.Text();
  EXPECT_THAT(rebuilt.lines,
              IsSupersetOf(std::vector<std::string>{"step 1/6 Download the build tools: Skipped - Already downloaded.",
                                                    "step 2/6 Extract the game: Skipped - Already extracted.",
                                                    "step 3/6 Apply Title Update #2: Skipped - Already applied.",
                                                    "step 4/6 Add downloadable content: Skipped - Kept as installed.",
                                                    "Game code unchanged since the last build: recompiler skipped",
                                                    "ninja: no work to do.", "step 6/6 Finish the install: Done"}))
      << rebuilt.Text();
  EXPECT_EQ(rebuilt.lines.back(), PathToUtf8(install / "rf2.exe"));
  EXPECT_EQ(Installed(install), installed);

  // An antivirus takes the installed rf2.exe away: the folder still counts as installed, and the
  // same rebuild puts it back as it was.
  fs::remove(install / "rf2.exe");
  EXPECT_TRUE(GameExeMissing(install));
  const testing_support::CliRun restored = testing_support::RunCli(inputs.Rebuild(install), "orvane-cli-fixtures");
  ASSERT_EQ(restored.exit_code, 0) << restored.Text();
  EXPECT_EQ(restored.lines.back(), PathToUtf8(install / "rf2.exe"));
  EXPECT_EQ(Installed(install), installed);
}

}  // namespace
}  // namespace launcher
