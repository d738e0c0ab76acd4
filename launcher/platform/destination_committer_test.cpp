// The destination writer's committer, watched through a platform that holds flushes back
// (testing/held_commits.h): what is on disk while files wait for their flush, what whole-file
// writes wait for, how much is held, and what a failed commit stops.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "launcher/platform/destination_writer.h"
#include "launcher/platform/utf8.h"
#include "testing/held_commits.h"
#include "testing/temp_dir.h"
#include "testing/wait_until.h"

namespace launcher {
namespace {

using testing_support::HeldCommits;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WaitUntil;

// Long enough for a writer that does not wait to show it: without the wait, what the test
// looks for would happen within microseconds. A correct writer passes whatever the pause.
constexpr std::chrono::milliseconds kChanceToGoWrong(100);

WriteStatus Hand(DestinationWriter& writer, const std::filesystem::path& relative, const std::string& bytes) {
  DestinationFile file;
  WriteStatus status = writer.Create(relative, file);
  if (status.ok()) status = file.Write(bytes.data(), bytes.size());
  return status.ok() ? writer.CommitLater(file) : status;
}

std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(PathToUtf8(entry.path().filename()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(DestinationCommitTest, NoNameBeforeItsFlushAndAWholeFileWriteWaitsForEveryCommit) {
  TempDir dir;
  testing_support::WriteFile(dir / "source", "copied bytes");
  HeldCommits commits;
  DestinationWriter writer(dir / "out", commits.Platform());
  commits.Hold();
  ASSERT_TRUE(Hand(writer, "a/one", "1").ok());
  ASSERT_TRUE(writer.CopyFileLater(dir / "source", "a/two", {}, {}).ok());
  ASSERT_TRUE(Hand(writer, "b/three", "333").ok());
  // The caller went on while all three flushes are in flight together.
  ASSERT_TRUE(WaitUntil([&] { return commits.Waiting() == 3; }));
  const char* const names[] = {"a/one", "a/two", "b/three"};
  for (const char* name : names) EXPECT_FALSE(std::filesystem::exists(dir / "out" / name)) << name;

  WriteStatus marker;
  std::atomic<bool> marker_done{false};
  std::thread marking([&] {
    marker = writer.WriteWholeFile("marker", "ok\n");
    marker_done = true;
  });
  std::this_thread::sleep_for(kChanceToGoWrong);
  EXPECT_FALSE(marker_done);
  commits.Release();
  marking.join();
  ASSERT_TRUE(marker.ok()) << marker.system_text;

  const std::size_t marker_created = commits.IndexOf("create marker");
  for (const char* name : names) {
    SCOPED_TRACE(name);
    EXPECT_LT(commits.IndexOf(std::string("flushed ") + name), commits.IndexOf(std::string("rename ") + name));
    EXPECT_LT(commits.IndexOf(std::string("rename ") + name), marker_created);
  }
  // Each folder flushed once, after what went into it and before the marker was begun.
  for (const char* folder : {"folder a", "folder b"}) EXPECT_LT(commits.IndexOf(folder), marker_created) << folder;
  const std::vector<std::string> events = commits.Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "folder a"), 1);
  EXPECT_EQ(events.back(), "rename marker");
  EXPECT_EQ(commits.IndexOf("held too long"), events.size());
  EXPECT_EQ(ReadFile(dir / "out" / "a" / "two"), "copied bytes");
  EXPECT_EQ(ReadFile(dir / "out" / "b" / "three"), "333");
  EXPECT_EQ(NamesIn(dir / "out" / "a"), (std::vector<std::string>{"one", "two"}));
}

TEST(DestinationCommitTest, AtMostEightFilesOrTheByteLimitWaitAndMoreWaitsForRoom) {
  const struct {
    const char* what;
    CommitLimits limits;
    std::size_t fit;
    std::size_t bytes_each;
  } cases[] = {
      {"eight files", {}, 8, 1},
      {"the bytes", {8, 10, 4}, 2, 4},
      {"a file larger than all the bytes, alone", {8, 10, 4}, 1, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    HeldCommits commits;
    DestinationWriter writer(dir / "out", commits.Platform(), c.limits);
    commits.Hold();
    const std::string bytes(c.bytes_each, 'x');
    for (std::size_t i = 0; i < c.fit; ++i) ASSERT_TRUE(Hand(writer, std::to_string(i), bytes).ok());
    std::atomic<bool> handed{false};
    std::thread one_more([&] {
      Hand(writer, "last", bytes);
      handed = true;
    });
    std::this_thread::sleep_for(kChanceToGoWrong);
    EXPECT_FALSE(handed);
    commits.Release();
    one_more.join();
    ASSERT_TRUE(writer.WaitForCommits().ok());
    EXPECT_EQ(NamesIn(dir / "out").size(), c.fit + 1);
    EXPECT_EQ(commits.IndexOf("held too long"), commits.Events().size());
  }
}

TEST(DestinationCommitTest, AFailedCommitIsReportedAndNothingIsWrittenAfterIt) {
  TempDir dir;
  testing_support::WriteFile(dir / "source", "copied bytes");
  HeldCommits commits;
  commits.FailFlushOf("a/two");
  DestinationWriter writer(dir / "out", commits.Platform());
  ASSERT_TRUE(Hand(writer, "a/one", "1").ok());
  ASSERT_TRUE(writer.CopyFileLater(dir / "source", "a/two", {}, {}).ok());

  const WriteStatus failed = writer.WaitForCommits();
  EXPECT_EQ(failed.failure, WriteFailure::WriteFailed);
  EXPECT_EQ(failed.path, dir / "out" / "a" / "two");
  EXPECT_EQ(failed.source, dir / "source");
  EXPECT_EQ(failed.system_text, "No space left on device");
  // The same failure from everything after it; no marker follows a lost file.
  for (const WriteStatus& after : {Hand(writer, "a/three", "3"), writer.CopyFileLater(dir / "source", "a/four", {}, {}),
                                   writer.WriteWholeFile("marker", "ok\n"), writer.WaitForCommits()}) {
    EXPECT_EQ(after.path, failed.path);
    EXPECT_EQ(after.source, failed.source);
  }
  EXPECT_EQ(NamesIn(dir / "out"), std::vector<std::string>{"a"});
  EXPECT_EQ(NamesIn(dir / "out" / "a"), std::vector<std::string>{"one"});  // nor any temporary file
}

}  // namespace
}  // namespace launcher
