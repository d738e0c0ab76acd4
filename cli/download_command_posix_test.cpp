// orvane-cli download, interrupted as Ctrl+C in a terminal does. The program runs next to the test
// and the loopback server answers on threads of its own, hence "Concurrent".
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "launcher/settings/folders.h"
#include "testing/http_server.h"
#include "testing/spawned_process_posix.h"
#include "testing/temp_dir.h"

namespace cli {
namespace {

// True once the file exists; false when it did not appear within ten seconds.
bool Appears(const std::filesystem::path& file) {
  for (int wait = 0; wait < 1000; ++wait) {
    if (std::filesystem::exists(file)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(OrvaneCliDownloadConcurrent, CtrlCCancelsAndLeavesNoPartFile) {
  const testing_support::HttpServer server;  // 16 KiB every 20 ms: well over a minute of body
  const testing_support::TempDir dir;
  const std::filesystem::path dest = dir / "tool.zip";
  const std::filesystem::path part = dir / "tool.zip.part";
  testing_support::SpawnedProcess cli(
      {(launcher::ExeFolder() / "orvane-cli").string(), "download", server.Url("/slow/100000000"), dest.string()},
      dir / "output.txt");
  ASSERT_TRUE(Appears(part));
  cli.Interrupt();
  EXPECT_EQ(cli.Wait(), 1);
  const std::string output = testing_support::ReadFile(dir / "output.txt");
  EXPECT_EQ(output.substr(output.rfind('\n', output.size() - 2) + 1), "Cancelled.\n") << output;
  EXPECT_FALSE(std::filesystem::exists(part));
  EXPECT_FALSE(std::filesystem::exists(dest));
}

}  // namespace
}  // namespace cli
