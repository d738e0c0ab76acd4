#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "launcher/tools/sha256.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

// A FIFO with no writer would block the open forever, /dev/zero never ends; neither is a file to
// hash. The alarm turns a hang into a failing test.
TEST(Sha256PosixTest, NoDigestForAPipeOrADeviceAndNoWait) {
  alarm(20);
  testing_support::TempDir dir;
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  EXPECT_EQ(Sha256File(dir / "fifo", {}), "");
  EXPECT_EQ(Sha256File("/dev/zero", {}), "");
  alarm(0);
}

}  // namespace
}  // namespace launcher
