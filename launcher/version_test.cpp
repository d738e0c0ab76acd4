#include "launcher/version.h"

#include <gtest/gtest.h>

#include <string>

namespace launcher {
namespace {

// The number is made from the project's version at configure time; this is the release it is.
TEST(LauncherVersion, IsTheProjectVersion) { EXPECT_EQ(std::string(LauncherVersion), "1.1.0"); }

}  // namespace
}  // namespace launcher
