// The install step with the sample game itself in the install folder, found running or not by the
// real check (its held executable), and the update handshake with it from both sides: the ready
// file it reads, the restart file it leaves, the call-off it notices. The game runs on a thread of
// the test, hence "Concurrent". Restarting goes through a stand-in for the shell's "open" that
// starts the game the way a test can end it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "launcher/platform/process_id.h"
#include "launcher/steps/game_is_running.h"
#include "launcher/version.h"
#include "payload-sample/tests/payload_fixture.h"
#include "testing/install_step_fixture.h"
#include "testing/wait_until.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using payload_testing::BackgroundRun;
using payload_testing::WaitForLogLine;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::ReadFile;
using testing_support::WriteFile;

#ifdef _WIN32
constexpr char kLineEnd[] = "\r\n";
#else
constexpr char kLineEnd[] = "\n";
#endif
constexpr char kWatching[] = "Watching for Orvane-update-ready";
constexpr char kCloseRequest[] = "Close Ravenfall II to finish installing the update (it shows a restart notice)...";

class InstallStepGameConcurrent : public testing_support::InstallStepTest {
 protected:
  InstallStepGameConcurrent() {
    fs::copy_file(payload_testing::SampleGamePath(), install_ / "rf2.exe");
    fs::copy_file(payload_testing::SampleGamePath(), out_ / "rf2.exe");
    WriteFile(out_ / "rf2.toml", "[game]\ntitle = \"Ravenfall II\"\n");
  }

  // The installed game, started from elsewhere, once it holds its executable and watches for the
  // ready file.
  std::unique_ptr<BackgroundRun> StartGame(std::vector<std::string> arguments) {
    arguments.push_back("--no-window");
    auto game = std::make_unique<BackgroundRun>(install_ / "rf2.exe", arguments, temp_.path());
    EXPECT_TRUE(WaitForLogLine(install_, kWatching));
    return game;
  }

  // The real check of the game, sleeps recorded and shortened, and "open" starting the game.
  StepServices Services() {
    StepServices services = fake_.Services();
    services.game_running = GameIsRunning;
    services.sleep = [this](std::chrono::milliseconds duration) {
      sleeps_.push_back(duration);
      if (sleeps_.size() == 1) ready_seen_ = ReadFile(install_ / "Orvane-update-ready");
      if (sleeps_.size() == cancel_after_sleeps_) pipeline_.cancel_requested = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    };
    services.open_with_shell = [this](const fs::path& file) {
      opened_.push_back(file);
      restarted_ = std::make_unique<BackgroundRun>(file, std::vector<std::string>{"--exit-after=60", "--no-window"},
                                                   file.parent_path());
    };
    return services;
  }

  std::vector<std::chrono::milliseconds> sleeps_;
  std::size_t cancel_after_sleeps_ = 0;  // 0: never
  std::string ready_seen_;
  std::vector<fs::path> opened_;
  std::unique_ptr<BackgroundRun> restarted_;
};

TEST_F(InstallStepGameConcurrent, NotRunningWithALeftoverRestartFile) {
  WriteFile(install_ / "Orvane-update-restart", "");
  ASSERT_TRUE(RunStep(Services())) << Row().detail;
  EXPECT_FALSE(fs::exists(install_ / "Orvane-update-restart"));
  EXPECT_EQ(ReadFile(install_ / "rf2.toml"), ReadFile(out_ / "rf2.toml"));
  EXPECT_THAT(sleeps_, IsEmpty());
  EXPECT_THAT(opened_, IsEmpty());
  EXPECT_FALSE(fs::exists(install_ / "Orvane-update-ready"));
}

TEST_F(InstallStepGameConcurrent, RunningUntilItClosesForTheUpdateThenStartedAgain) {
  const auto game = StartGame({"--exit-after=120", "--exit-on-update"});
  ASSERT_TRUE(GameIsRunning(install_));
  ASSERT_TRUE(RunStep(Services())) << Row().detail;
  EXPECT_EQ(game->Wait().exit_code, 0);

  EXPECT_EQ(ready_seen_, std::string("version=") + LauncherVersion + kLineEnd +
                             "pid=" + std::to_string(CurrentProcessId()) + kLineEnd);
  EXPECT_THAT(sleeps_, Contains(std::chrono::milliseconds(1000)));
  for (const auto duration : sleeps_) EXPECT_EQ(duration, std::chrono::milliseconds(1000));
  EXPECT_EQ(Details(), (std::vector<std::string>{"", kCloseRequest, ""}));
  EXPECT_TRUE(WaitForLogLine(install_, "Closing for the update: created Orvane-update-restart"));
  EXPECT_THAT(Log(), Contains("Restarting the game (it closed for the update)."));
  EXPECT_EQ(ReadFile(install_ / "rf2.toml"), ReadFile(out_ / "rf2.toml"));
  EXPECT_FALSE(fs::exists(install_ / "Orvane-update-ready"));
  EXPECT_FALSE(fs::exists(install_ / "Orvane-update-restart"));
  EXPECT_EQ(Row().state, StepState::Done);

  EXPECT_THAT(opened_, ElementsAre(install_ / "rf2.exe"));
  // Its executable is held before its session log is made.
  EXPECT_TRUE(testing_support::WaitUntil([&] { return payload_testing::SessionLogs(install_).size() == 2; }));
  EXPECT_TRUE(GameIsRunning(install_));
}

TEST_F(InstallStepGameConcurrent, RunningAndTheWaitCancelled) {
  const auto game = StartGame({"--exit-after=120"});
  cancel_after_sleeps_ = 2;
  EXPECT_FALSE(RunStep(Services()));
  EXPECT_EQ(sleeps_.size(), 2u);
  EXPECT_EQ(Row().state, StepState::Running);
  EXPECT_EQ(Row().detail, kCloseRequest);
  EXPECT_TRUE(pipeline_.CopyError().empty());
  EXPECT_FALSE(fs::exists(install_ / "Orvane-update-ready"));
  EXPECT_FALSE(fs::exists(install_ / "rf2.toml"));  // nothing copied
  EXPECT_FALSE(fs::exists(install_ / "Orvane-install.ini"));
  // The game took back its notice and goes on.
  EXPECT_TRUE(WaitForLogLine(install_, "The update was called off: no restart is needed."));
  EXPECT_TRUE(GameIsRunning(install_));
}

}  // namespace
}  // namespace launcher
