// A FIFO, a socket or a device handed to the classification must be answered at once as a file
// that is not what was asked for: an open of a FIFO with no writer blocks forever, and a launcher
// whose exit waits for its classifications could then never quit. The alarm turns a hang into a
// failing test.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "launcher/content/classify.h"
#include "launcher/content/image_source.h"
#include "launcher/content/router.h"
#include "launcher/platform/unique_fd_posix.h"
#include "testing/temp_dir.h"
#include "testing/unix_socket_posix.h"

namespace launcher {
namespace {

using testing_support::TempDir;

std::string NotRavenfall(const std::string& name) {
  return "\"" + name +
         "\" is not a Ravenfall II file. Expected the game (7D31A0F2C4B98E6650D2 package, .iso or game folder), "
         "TU_3K7W2PX_000000G000000.00000000000G4 or a DLC package.";
}

class SpecialFilesTest : public ::testing::Test {
 protected:
  SpecialFilesTest() {
    alarm(20);
    EXPECT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directories(dir_ / "game");
    EXPECT_EQ(mkfifo((dir_ / "game" / "default.xex").c_str(), 0600), 0);
    socket_ = testing_support::ListeningUnixSocketAt(dir_ / "socket");
  }
  ~SpecialFilesTest() override { alarm(0); }

  TempDir dir_;
  UniqueFd socket_;
};

TEST_F(SpecialFilesTest, AreNoGameFilesAndNeverBlock) {
  for (const char* name : {"fifo", "socket"}) {
    EXPECT_EQ(Classify(dir_ / name, false).item.message, NotRavenfall(name));
    std::string error;
    EXPECT_EQ(OpenDiscImage(dir_ / name, error), nullptr);
    EXPECT_EQ(error, "This file is not an Xbox 360 disc image.");
  }
  EXPECT_EQ(Route("/dev/zero").message, NotRavenfall("zero"));
  // A default.xex that cannot be read as a file is no executable.
  const Verdict game = Route(dir_ / "game");
  EXPECT_EQ(game.kind, ContentKind::Game);
  EXPECT_EQ(game.message, "default.xex is damaged (not an Xbox 360 executable).");
}

}  // namespace
}  // namespace launcher
