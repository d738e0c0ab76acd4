/*
 * Checks both answers of TakeDroppedPaths on a local inbox, with no window involved.
 */
#include "launcher/model/dropped_paths.h"

#include <gtest/gtest.h>

#include "launcher/model/window_inbox.h"

namespace launcher {
namespace {

TEST(DroppedPaths, KeepDropOrderAndAreDiscardedDuringABuild) {
  WindowInbox inbox;
  // Deliberately not in alphabetical order, so a sorted result would fail.
  inbox.dropped_paths = {"b.iso", "a", "c"};
  EXPECT_EQ(TakeDroppedPaths(inbox, false), (std::vector<std::filesystem::path>{"b.iso", "a", "c"}));
  EXPECT_TRUE(inbox.dropped_paths.empty());

  inbox.dropped_paths = {"during-build.iso"};
  EXPECT_TRUE(TakeDroppedPaths(inbox, true).empty());
  EXPECT_TRUE(inbox.dropped_paths.empty());  // not kept for later either
}

}  // namespace
}  // namespace launcher
