#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>

#include "launcher/platform/unique_fd_posix.h"
#include "launcher/settings/settings.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::TempDir;

// Opening a FIFO for reading waits for a writer; a launcher that did so would never show its
// window. The load runs on its own thread so that a fault fails the test instead of hanging it.
TEST(Settings, FifoInPlaceOfLauncherIniGivesTheDefaultsAtOnce) {
  TempDir dir;
  const std::filesystem::path fifo = dir / "launcher.ini";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
  std::future<LauncherSettings> load = std::async(std::launch::async, [&] { return LoadSettingsFrom(fifo); });
  if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "LoadSettingsFrom waited on a FIFO";
    // Let the waiting open go on: a writer that comes and goes ends it with an empty read.
    UniqueFd writer(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
  }
  const LauncherSettings settings = load.get();
  EXPECT_TRUE(settings.install.empty());
  EXPECT_FALSE(settings.license);
  EXPECT_TRUE(settings.check_updates);
}

}  // namespace
}  // namespace launcher
