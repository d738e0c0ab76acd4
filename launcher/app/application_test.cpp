#include "launcher/app/application.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "launcher/app/classifications.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;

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

}  // namespace
}  // namespace launcher
