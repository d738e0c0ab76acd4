#include "launcher/platform/system_folder.h"

#include <gtest/gtest.h>

namespace launcher {
namespace {

#ifdef _WIN32
constexpr char kSystemTool[] = "taskkill.exe";
#else
constexpr char kSystemTool[] = "bsdtar";
#endif

// The tools the launcher starts by full path are found there.
TEST(SystemFolderTest, HoldsTheSystemTools) {
  const std::filesystem::path folder = SystemFolder();
  EXPECT_TRUE(folder.is_absolute()) << folder;
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / kSystemTool)) << folder;
}

}  // namespace
}  // namespace launcher
