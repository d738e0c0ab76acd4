// Special files must be refused at once: a FIFO with no writer blocks an ordinary open forever,
// and a device like /dev/zero never ends. The alarm turns a hang into a failing test.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "launcher/platform/read_only_file.h"
#include "launcher/platform/unique_fd_posix.h"
#include "testing/temp_dir.h"
#include "testing/unix_socket_posix.h"

namespace launcher {
namespace {

using testing_support::TempDir;

class Watchdog {
 public:
  explicit Watchdog(unsigned seconds) { alarm(seconds); }
  ~Watchdog() { alarm(0); }
};

TEST(ReadOnlyFilePosixTest, PipesSocketsAndDevicesAreRefusedWithoutBlocking) {
  const Watchdog watchdog(20);
  TempDir dir;
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  const UniqueFd socket_fd = testing_support::ListeningUnixSocketAt(dir / "socket");
  for (const std::filesystem::path& special :
       {dir / "fifo", dir / "socket", std::filesystem::path("/dev/zero"), std::filesystem::path("/dev/null")}) {
    EXPECT_EQ(OpenRegularFile(special), nullptr) << special;
  }
  // A link to a regular file is followed: the player may hand us one.
  testing_support::WriteFile(dir / "target", "abc");
  std::filesystem::create_symlink(dir / "target", dir / "link");
  const std::unique_ptr<ReadOnlyFile> linked = OpenRegularFile(dir / "link");
  ASSERT_NE(linked, nullptr);
  EXPECT_EQ(linked->Size(), 3u);
}

}  // namespace
}  // namespace launcher
