#include "launcher/model/application.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "launcher/model/classifications.h"
#include "testing/release_json.h"
#include "testing/temp_dir.h"
#include "testing/update_world.h"

namespace launcher {
namespace {

using testing_support::ReadFile;
using testing_support::ServedFile;
using testing_support::TempDir;
using testing_support::UpdateWorld;

// Ends the application on another thread, as the process end would, while the server holds back
// the answer at `path`: the end must wait for the updater's worker, so it is still under way while
// the answer is held and done once it is let go.
void CloseWhileHeld(std::unique_ptr<Application>& application, UpdateWorld& world, const std::string& path) {
  ASSERT_TRUE(world.server().WaitUntilHeld(path, std::chrono::seconds(30)));
  std::future<void> closed = std::async(std::launch::async, [&] { application.reset(); });
  EXPECT_EQ(closed.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout) << "did not wait";
  world.server().Release(path);
  EXPECT_EQ(closed.wait_for(std::chrono::seconds(60)), std::future_status::ready);
}

StepTable NoSteps() {
  StepTable steps;
  for (std::size_t i = 0; i < kStepCount; ++i) steps[i] = [](Pipeline&, const BuildRequest&) { return true; };
  return steps;
}

// Closing the launcher while a build runs: the build stops at its next cancel check, the
// classifications still running are waited for, and nothing outlives the application.
TEST(ApplicationShutdown, ClosingDuringABuildStopsItAndWaitsForEveryThread) {
  TempDir temp;
  std::atomic<bool> step_started{false};
  std::atomic<bool> step_saw_cancel{false};
  StepTable steps;
  steps[kToolchainStep] = [&](Pipeline& p, const BuildRequest&) {
    p.SetRunning(kToolchainStep);
    step_started = true;
    while (!p.IsCancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    step_saw_cancel = true;
    return false;
  };
  for (std::size_t i = kGameStep; i < kStepCount; ++i) {
    steps[i] = [](Pipeline&, const BuildRequest&) -> bool {
      ADD_FAILURE() << "a step after the cancel ran";
      return true;
    };
  }
  auto application = std::make_unique<Application>(steps);
  BuildRequest request;
  request.install_dir = temp.path();
  application->pipeline.Start(request);
  Add(application->app.model, temp / "missing.iso", false);
  while (!step_started) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  application.reset();  // as the process end does after the window closed

  EXPECT_TRUE(step_saw_cancel);
  const std::string log = ReadFile(temp / "Orvane-build.log");
  EXPECT_NE(log.find("Stopped."), std::string::npos) << log;
}

TEST(ApplicationShutdown, ClosingDuringAReleaseCheckWaitsForIt) {
  UpdateWorld world;
  ServedFile answer = testing_support::ServeRelease(world.server(), world.root(), testing_support::ReleaseJson({}));
  answer.hold_after = 10;
  world.server().Serve(testing_support::kLatestReleasePath, answer);
  auto application = std::make_unique<Application>(NoSteps(), world.Environment());
  application->updater.StartCheck();

  CloseWhileHeld(application, world, testing_support::kLatestReleasePath);
}

// An install is never abandoned half-way: closing waits until every entry is in place.
TEST(ApplicationShutdown, ClosingDuringAnInstallLetsItFinish) {
  UpdateWorld world;
  testing_support::WriteFile(world.exe() / "Orvane.exe", "MZ old");
  world.Offer({{"Orvane.exe", "MZ new"}, {"payload/", ""}, {"payload/rf2.toml", "new"}});
  ServedFile package(world.ServedPackage());
  package.hold_after = 40;
  world.server().Serve(UpdateWorld::PackagePath(), package);
  auto application = std::make_unique<Application>(NoSteps(), world.Environment());
  application->updater.StartCheck();
  ASSERT_EQ(testing_support::WaitWhileBusy(application->updater), UpdateState::UpdateAvailable);
  application->updater.StartInstall();

  CloseWhileHeld(application, world, UpdateWorld::PackagePath());

  EXPECT_EQ(ReadFile(world.exe() / "Orvane.exe"), "MZ new");
  EXPECT_EQ(ReadFile(world.exe() / "payload" / "rf2.toml"), "new");
  EXPECT_EQ(ReadFile(world.exe() / "Orvane.exe.old"), "MZ old");
}

}  // namespace
}  // namespace launcher
