/*
 * Runs a real pipeline over stub steps that do no work and report success, keeps the request one
 * of them receives, and checks its fields once the pipeline is gone.
 */
#include "launcher/pipeline/rebuild_installed.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "launcher/pipeline/pipeline.h"
#include "launcher/settings/folders.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

TEST(RebuildInstalled, StartsARunWithNoUserItemsAndTheRebuildFlag) {
  std::optional<BuildRequest> seen;
  StepTable steps;
  for (std::size_t i = 0; i < kStepCount; ++i) {
    steps[i] = [&seen, i](Pipeline&, const BuildRequest& request) {
      // Copied, not referenced: the checks below read it after the pipeline has been destroyed.
      if (i == kToolchainStep) seen = request;
      return true;
    };
  }
  testing_support::TempDir temp;  // outlives the pipeline, which keeps its build log open
  const std::filesystem::path install = temp / "install";
  {
    Pipeline pipeline(steps);
    StartRebuildInstalled(install, pipeline);
    while (!pipeline.finished) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }  // joins the worker, so `seen` is complete

  // Still empty if the toolchain step never ran; the fatal assert then ends the test before `seen`
  // is dereferenced.
  ASSERT_TRUE(seen.has_value());
  EXPECT_TRUE(seen->rebuild_installed);
  EXPECT_EQ(seen->install_dir, install);
  EXPECT_EQ(seen->payload_dir, PayloadFolder());
  for (const Verdict* item : {&seen->game, &seen->title_update}) {
    EXPECT_EQ(item->kind, ContentKind::None);
    EXPECT_TRUE(item->path.empty());
    EXPECT_EQ(item->source, GameSource::None);
  }
  EXPECT_TRUE(seen->dlc.empty());
}

}  // namespace
}  // namespace launcher
