// The sample game's side of the install step: it runs from its own folder, writes a log per
// session, answers the update handshake and holds its executable while it runs. The game runs
// on a thread of the test (and has the process runner's reader thread), hence "Concurrent".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "payload-sample/tests/payload_fixture.h"
#include "testing/temp_dir.h"

namespace payload_testing {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing_support::TempDir;

constexpr const char* kWatching = "Watching for Orvane-update-ready";
constexpr const char* kNotice =
    "An update is ready: restart the game to use it. Close the game, and Orvane starts it again once the update is "
    "installed.";

// A copy of the game in an install folder of its own, started from another working folder.
class InstalledGame {
 public:
  InstalledGame() {
    std::filesystem::create_directories(Install());
    std::filesystem::create_directories(Elsewhere());
    std::filesystem::copy_file(SampleGamePath(), Exe());
  }
  std::filesystem::path Install() const { return dir_ / "install"; }
  std::filesystem::path Elsewhere() const { return dir_ / "elsewhere"; }
  std::filesystem::path Exe() const { return Install() / "rf2.exe"; }
  std::filesystem::path Ready() const { return Install() / "Orvane-update-ready"; }
  std::filesystem::path Restart() const { return Install() / "Orvane-update-restart"; }
  void WriteReady() const { testing_support::WriteFile(Ready(), "version=1.1.0\npid=1\n"); }

  std::unique_ptr<BackgroundRun> Start(std::vector<std::string> arguments) const {
    arguments.push_back("--no-window");
    return std::make_unique<BackgroundRun>(Exe(), arguments, Elsewhere());
  }

 private:
  TempDir dir_;
};

TEST(SampleGameConcurrent, ClosesForAReadyUpdateAndAsksToBeStartedAgain) {
  const InstalledGame game;
  const auto run = game.Start({"--exit-after=120", "--exit-on-update"});
  ASSERT_TRUE(WaitForLogLine(game.Install(), kWatching));
  EXPECT_FALSE(std::filesystem::exists(game.Restart()));
  game.WriteReady();
  const ProgramRun result = run->Wait();
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(std::filesystem::exists(game.Restart()));

  const auto logs = SessionLogs(game.Install());
  ASSERT_THAT(logs, SizeIs(1));
  EXPECT_THAT(logs[0], Contains(kNotice));
  EXPECT_THAT(logs[0], Contains("Closing for the update: created Orvane-update-restart"));
  EXPECT_EQ(logs[0].back(), "Session ended");
  // It ran from its own folder: nothing was written where it was started from.
  EXPECT_TRUE(std::filesystem::is_empty(game.Elsewhere()));
}

TEST(SampleGameConcurrent, EndsByItselfWithALogPerSessionAndNoRestart) {
  const InstalledGame game;
  for (int session = 0; session < 2; ++session) {
    const ProgramRun result = RunProgram(game.Exe(), {"--exit-after=0", "--no-window"}, game.Elsewhere());
    EXPECT_EQ(result.exit_code, 0);
  }
  const auto logs = SessionLogs(game.Install());
  ASSERT_THAT(logs, SizeIs(2));
  for (const auto& log : logs) {
    EXPECT_EQ(log.front(), "Session started: Ravenfall II, built by Orvane 1.1.0");
    EXPECT_THAT(log, Contains("Game code: none (built without recompiled code)"));
    EXPECT_THAT(log, Contains(kWatching));
    EXPECT_EQ(log.back(), "Session ended");
  }
  EXPECT_FALSE(std::filesystem::exists(game.Restart()));
}

TEST(SampleGameConcurrent, AnUpdateCalledOffBeforeItClosesNeedsNoRestart) {
  const InstalledGame game;
  const auto run = game.Start({"--exit-after=5"});
  ASSERT_TRUE(WaitForLogLine(game.Install(), kWatching));
  game.WriteReady();
  ASSERT_TRUE(WaitForLogLine(game.Install(), kNotice));
  std::filesystem::remove(game.Ready());  // the player cancelled the install
  ASSERT_TRUE(WaitForLogLine(game.Install(), "The update was called off: no restart is needed."));
  EXPECT_EQ(run->Wait().exit_code, 0);
  EXPECT_FALSE(std::filesystem::exists(game.Restart()));
}

TEST(SampleGameConcurrent, HoldsItsExecutableOnlyWhileItRuns) {
  const InstalledGame game;
  EXPECT_FALSE(ExecutableInUse(game.Exe()));
  const auto run = game.Start({"--exit-after=120", "--exit-on-update"});
  ASSERT_TRUE(WaitForLogLine(game.Install(), kWatching));
  EXPECT_TRUE(ExecutableInUse(game.Exe()));
  game.WriteReady();
  EXPECT_EQ(run->Wait().exit_code, 0);
  EXPECT_FALSE(ExecutableInUse(game.Exe()));
}

TEST(SampleGameConcurrent, RefusesSwitchesItDoesNotKnow) {
  const InstalledGame game;
  for (const char* argument : {"--exit-after=soon", "--exit-after=-1", "--exit-after=", "--fullscreen"}) {
    EXPECT_EQ(RunProgram(game.Exe(), {argument, "--no-window"}, game.Elsewhere()).exit_code, 2) << argument;
  }
  EXPECT_THAT(SessionLogs(game.Install()), IsEmpty());
}

}  // namespace
}  // namespace payload_testing
