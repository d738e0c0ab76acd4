/*
 * Sets the list directly on an AppState and takes it with and without a build running.
 */
#include "launcher/app/dropped_paths.h"

#include <gtest/gtest.h>

#include "launcher/app/app_state.h"

namespace launcher {
namespace {

TEST(DroppedPaths, KeepDropOrderAndAreDiscardedDuringABuild) {
  AppState app;
  app.dropped_paths = {"b.iso", "a", "c"};
  // The names are out of alphabetical order, so a sorted result would fail.
  EXPECT_EQ(TakeDroppedPaths(app, false), (std::vector<std::filesystem::path>{"b.iso", "a", "c"}));
  EXPECT_TRUE(app.dropped_paths.empty());

  app.dropped_paths = {"during-build.iso"};
  EXPECT_TRUE(TakeDroppedPaths(app, true).empty());
  EXPECT_TRUE(app.dropped_paths.empty());  // not kept for later either
}

}  // namespace
}  // namespace launcher
