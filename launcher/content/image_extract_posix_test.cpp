// Extraction on Linux: the system's in-kernel copy from the image into each file, and what it
// leaves when it cannot copy (the buffered path takes over from the byte reached); and kills
// while finished files wait for their flush, resumed by the next run.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "launcher/content/image_source.h"
#include "launcher/platform/destination_writer_posix.h"
#include "launcher/platform/utf8.h"
#include "testing/cli_runner.h"
#include "testing/folder_tree.h"
#include "testing/held_commits.h"
#include "testing/sanitized.h"
#include "testing/spawned_process_posix.h"
#include "testing/svod_writer.h"
#include "testing/temp_dir.h"
#include "testing/wait_until.h"
#include "testing/xdvdfs_writer.h"

namespace launcher {
namespace {

using testing_support::Dir;
using testing_support::FolderTree;
using testing_support::PatternFile;
using testing_support::TempDir;
using testing_support::XdvdfsNode;
using testing_support::XdvdfsWriter;

// Files on odd sectors, of odd sizes, one across the 8 MiB piece and one empty.
XdvdfsNode Game() {
  return Dir("", {PatternFile("big", (9u << 20) + 3), PatternFile("small", 5000), testing_support::File("empty", ""),
                  Dir("sub", {PatternFile("mid", 70001)})});
}

std::unique_ptr<ImageSource> DiscImageAt(const std::filesystem::path& path, const XdvdfsNode& root) {
  XdvdfsWriter(root, testing_support::FilePlacement::kOddSectors).WriteDiscImage(path, 0);
  std::string error;
  std::unique_ptr<ImageSource> image = OpenDiscImage(path, error);
  EXPECT_TRUE(image) << error;
  return image;
}

// The expected folder: the tree written plainly.
std::map<std::string, std::string> Expected(const XdvdfsNode& root, const std::filesystem::path& scratch) {
  testing_support::WriteTreeAsFolder(root, scratch);
  return FolderTree(scratch);
}

int TemporaryFilesIn(const std::filesystem::path& folder) {
  int count = 0;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (PathToUtf8(it->path().filename()).find(".orvane-part") != std::string::npos) ++count;
  }
  return count;
}

constexpr int kNoFault = -1;

// The system copies the first 3000 bytes of a piece asked for, then fails as `error` says (0: it
// copies nothing, as at a source's end), and so on. With kNoFault it copies all it is asked.
struct FailingCopy {
  int error;
  int* calls;
  ssize_t operator()(int from, off_t* from_position, int to, std::size_t length) const {
    ++*calls;
    if (error == kNoFault) return SystemCopyRange(from, from_position, to, length);
    if (*calls % 2 == 1) return SystemCopyRange(from, from_position, to, std::min<std::size_t>(length, 3000));
    if (error == 0) return 0;
    errno = error;
    return -1;
  }
};

TEST(CopyRangeFallbackPosixTest, AFileTheSystemStopsCopyingContinuesThroughTheBuffer) {
  TempDir dir;
  const XdvdfsNode game = Game();
  const std::unique_ptr<ImageSource> disc = DiscImageAt(dir / "game.iso", game);
  ASSERT_TRUE(disc);
  testing_support::WriteGodPackage(XdvdfsWriter(game, testing_support::FilePlacement::kOddSectors), dir / "god",
                                   testing_support::SvodLayout::kConverted);
  std::string error;
  const std::unique_ptr<ImageSource> god = OpenGodPackage(dir / "god", error);
  ASSERT_TRUE(god) << error;
  const auto expected = Expected(game, dir / "expected");
  testing_support::WriteFile(dir / "source", std::string(70001, 'c'));

  // The errors copy_file_range is known to give where it cannot copy, one it gives when a disk
  // fails (whichever file it was, the buffered path finds out), and a copy that comes up short.
  // Also none: every file in the kernel, a Games on Demand one range between hash blocks at a time.
  for (const int fault : {kNoFault, EXDEV, EINVAL, ENOSYS, EOPNOTSUPP, EIO, 0}) {
    SCOPED_TRACE(fault == kNoFault ? std::string("none")
                 : fault == 0      ? std::string("short copy")
                                   : std::string(std::strerror(fault)));
    int index = 0;
    for (ImageSource* image : {disc.get(), god.get()}) {
      const std::filesystem::path out = dir / ("out" + std::to_string(fault) + "-" + std::to_string(index++));
      int calls = 0;
      DestinationWriter writer(out, MakePosixPlatform(FailingCopy{fault, &calls}));
      ASSERT_TRUE(image->ExtractAll(writer, {}, {}, error)) << error;
      EXPECT_EQ(FolderTree(out), expected);
      EXPECT_GE(calls, fault == kNoFault ? 3 : 6);  // three files, each copied at least in part by the system
    }
    int calls = 0;
    DestinationWriter writer(dir / ("copy" + std::to_string(fault)), MakePosixPlatform(FailingCopy{fault, &calls}));
    ASSERT_TRUE(writer.CopyFileInto(dir / "source", "copy", {}, {}).ok());
    EXPECT_EQ(testing_support::ReadFile(dir / ("copy" + std::to_string(fault)) / "copy"), std::string(70001, 'c'));
    if (fault != kNoFault) {
      EXPECT_EQ(calls, 2);
    }
  }
}

// A disc image on another file system than the destination: the system's copy may refuse
// (EXDEV), and the files still arrive whole.
TEST(CopyRangeFallbackPosixTest, AnImageOnAnotherFileSystemIsExtractedWhole) {
  TempDir dir;
  struct stat shm {
  }, here{};
  if (::stat("/dev/shm", &shm) != 0 || ::stat(dir.path().c_str(), &here) != 0 || shm.st_dev == here.st_dev) {
    GTEST_SKIP() << "no second file system: /dev/shm is missing or lies on the same one as " << dir.path();
  }
  const std::filesystem::path image_path =
      std::filesystem::path("/dev/shm") / ("orvane-test-" + std::to_string(::getpid()) + ".iso");
  struct Remove {
    std::filesystem::path path;
    ~Remove() { std::filesystem::remove(path); }
  } remove{image_path};
  const XdvdfsNode game = Game();
  const std::unique_ptr<ImageSource> image = DiscImageAt(image_path, game);
  ASSERT_TRUE(image);
  std::vector<int> errors;
  const CopyRangeCall recording = [&errors](int from, off_t* from_position, int to, std::size_t length) {
    const ssize_t got = SystemCopyRange(from, from_position, to, length);
    if (got < 0) errors.push_back(errno);
    return got;
  };
  DestinationWriter writer(dir / "out", MakePosixPlatform(recording));
  std::string error;
  ASSERT_TRUE(image->ExtractAll(writer, {}, {}, error)) << error;
  EXPECT_EQ(FolderTree(dir / "out"), Expected(game, dir / "expected"));
  if (errors.empty()) GTEST_SKIP() << "this kernel copied across the two file systems itself";
  EXPECT_EQ(errors.front(), EXDEV);
}

// Ten files of 64 KiB, each one piece.
XdvdfsNode TenFiles() {
  std::vector<XdvdfsNode> files;
  for (int i = 0; i < 10; ++i) files.push_back(PatternFile("file" + std::to_string(i), 65536 + i));
  return Dir("", {Dir("media", std::move(files))});
}

int FilesIn(const std::filesystem::path& folder) {
  int count = 0;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    if (it->is_regular_file(ignored)) ++count;
  }
  return count - TemporaryFilesIn(folder);
}

// SIGKILL while two finished files wait for their flush (held back by the test's platform) and a
// third is being written, in a child process of this test; the next run completes the folder.
TEST(ExtractCommitKillPosixTest, AKillWithCommitsQueuedResumesToTheSameFolder) {
  TempDir dir;
  const XdvdfsNode game = TenFiles();
  XdvdfsWriter(game).WriteDiscImage(dir / "game.iso", 0);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Nothing here returns to the test framework: the child ends by the kill or by _exit.
    ::close(ready[0]);
    std::string error;
    std::unique_ptr<ImageSource> image = OpenDiscImage(dir / "game.iso", error);
    testing_support::HeldCommits commits;
    commits.Hold(2);
    DestinationWriter writer(dir / "out", commits.Platform());
    const CancelFn stop_when_queued = [&] {
      if (commits.Created() == 5 &&
          testing_support::WaitUntil([&] { return commits.Waiting() == 2 && commits.Renamed() == 2; })) {
        const char byte = 'k';
        if (::write(ready[1], &byte, 1) == 1) ::pause();
      }
      return false;
    };
    if (image) image->ExtractAll(writer, {}, stop_when_queued, error);
    ::_exit(1);
  }
  ::close(ready[1]);
  char byte = 0;
  const bool queued = ::read(ready[0], &byte, 1) == 1;
  ::close(ready[0]);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(queued) << "the child never had two commits queued";
  ASSERT_TRUE(WIFSIGNALED(status));

  // Two files in place; two queued and the fifth being written are left as temporary files.
  EXPECT_EQ(TemporaryFilesIn(dir / "out"), 3);
  EXPECT_EQ(FolderTree(dir / "out").size(), 1u + 2 + 3);
  std::string error;
  const std::unique_ptr<ImageSource> image = OpenDiscImage(dir / "game.iso", error);
  ASSERT_TRUE(image) << error;
  ASSERT_TRUE(image->ExtractAll(dir / "out", {}, {}, error)) << error;
  EXPECT_EQ(FolderTree(dir / "out"), Expected(game, dir / "expected"));
}

// The same for real: orvane-cli extracting onto the disk, killed once files wait for their flush
// (two temporary files at once: one queued, one being written), and run again.
TEST(ExtractCommitKillPosixTest, AnExtractionKilledWithCommitsQueuedResumesToTheSameFolder) {
  ORVANE_SKIP_WHEN_SANITIZED();
  TempDir dir;
  std::vector<XdvdfsNode> files;
  for (int i = 0; i < 32; ++i) files.push_back(PatternFile("file" + std::to_string(i), (4u << 20) + i));
  const XdvdfsNode game = Dir("", {Dir("media", std::move(files))});
  XdvdfsWriter(game, testing_support::FilePlacement::kPageAligned).WriteDiscImage(dir / "game.iso", 0);
  const std::vector<std::string> extract = {"image", "extract", PathToUtf8(dir / "game.iso"), PathToUtf8(dir / "out")};
  std::vector<std::string> arguments = extract;
  arguments.insert(arguments.begin(), testing_support::CliPath().string());
  {
    testing_support::SpawnedProcess run(arguments, dir / "killed.log");
    testing_support::WaitUntil([&] { return TemporaryFilesIn(dir / "out") >= 2 || FilesIn(dir / "out") == 32; });
    run.Kill();
    EXPECT_EQ(run.Wait(), 128 + 9);
  }
  const std::size_t left = FolderTree(dir / "out").size();
  ASSERT_GE(TemporaryFilesIn(dir / "out"), 1) << testing_support::ReadFile(dir / "killed.log");
  ASSERT_LT(left, 1u + 32) << "killed after the extraction";

  const testing_support::CliRun again = testing_support::RunCli(extract);
  ASSERT_EQ(again.exit_code, 0) << again.Text();
  EXPECT_EQ(FolderTree(dir / "out"), Expected(game, dir / "expected"));
}

}  // namespace
}  // namespace launcher
