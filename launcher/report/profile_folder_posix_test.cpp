/*
 * Checks that a home path loses its final slash and that its rule asks for exact matching.
 */
#include <gtest/gtest.h>

#include "launcher/report/profile_folder.h"

namespace launcher {
namespace {

TEST(ProfileFolderPosix, HomeIsComparedExactlyWithoutItsTrailingSlash) {
  const ProfileFolderRule rule = ProfileRuleFor("/home/al/");
  EXPECT_EQ(rule.folders, std::vector<std::string>{"/home/al"});
  EXPECT_FALSE(rule.windows_paths);
}

}  // namespace
}  // namespace launcher
