/*
 * Checks the derived folders while the environment is changed around them, from the XDG variable
 * through HOME to the fallbacks without either. The inner ScopedEnv objects end with their blocks,
 * so the checks after them see the outer HOME again.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "launcher/settings/folders.h"

namespace launcher {
namespace {

// Restores an environment variable when the test ends.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied before the change below, which may invalidate getenv's pointer. had_ tells an unset
    // variable from an empty one.
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(Folders, FollowTheXdgFoldersAndFallBack) {
  ScopedEnv home("HOME", "/home/player");
  {
    ScopedEnv data("XDG_DATA_HOME", "/data");
    EXPECT_EQ(DataFolder(), "/data/Orvane");
  }
  {
    ScopedEnv data("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(SettingsPath(), "/home/player/.local/share/Orvane/launcher.ini");
  }
  EXPECT_EQ(DefaultInstallFolder(), "/home/player/Games/Orvane");
  EXPECT_EQ(ToolchainMarker("/i"), "/i/build-tools/toolchain-v1.ok");
  {
    ScopedEnv no_home("HOME", nullptr);
    ScopedEnv no_data("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(DataFolder(), "Orvane");
    EXPECT_TRUE(DefaultInstallFolder().empty());
  }
  EXPECT_EQ(PayloadFolder().filename(), "payload");
  EXPECT_TRUE(PayloadFolder().is_absolute());
}

}  // namespace
}  // namespace launcher
