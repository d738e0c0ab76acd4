// The run's own files in the install folder where links stand at their places (left by a tool or
// planted by anything that can write the folder): the links are replaced, and nothing they lead to
// is emptied, written or locked. And the install folder's lock against what the system itself
// refuses: a pipe at its place, an immutable lock file, a read-only drive, an immutable folder.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <memory>

#include "launcher/pipeline/pipeline.h"
#include "launcher/platform/utf8.h"
#include "testing/temp_dir.h"
#include "testing/unwritable_posix.h"
#include "testing/wait_until.h"

namespace launcher {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;

TEST(PipelinePosix, TheBuildLogAndTheLockReplaceLinksAtTheirPlaces) {
  TempDir temp;
  testing_support::WriteFile(temp / "outside" / "victim", "precious");
  std::filesystem::create_directories(temp / "install");
  for (const char* name : {"Orvane-build.log", "Orvane-build.lock"}) {
    std::filesystem::create_symlink(temp / "outside" / "victim", temp / "install" / name);
  }
  StepTable table;
  for (std::size_t i = 0; i < table.size(); ++i) {
    table[i] = [i](Pipeline& p, const BuildRequest&) {
      p.SetRunning(i);
      p.MarkSkipped(i, "Already present.");
      return true;
    };
  }
  Pipeline pipeline(table);
  BuildRequest request;
  request.install_dir = temp / "install";
  pipeline.Start(request);
  ASSERT_TRUE(testing_support::WaitUntil([&] {
    const std::vector<std::string> last = pipeline.CopyLogTail(1);
    return !pipeline.running && !last.empty() && last[0] == "Done.";
  }));

  EXPECT_TRUE(pipeline.succeeded);
  EXPECT_EQ(ReadFile(temp / "outside" / "victim"), "precious");
  for (const char* name : {"Orvane-build.log", "Orvane-build.lock"}) {
    EXPECT_EQ(std::filesystem::symlink_status(temp / "install" / name).type(), std::filesystem::file_type::regular)
        << name;
  }
  EXPECT_EQ(ReadFile(temp / "install" / "Orvane-build.log"),
            "Orvane launcher build log\nInstall folder: " + PathToUtf8(temp / "install") + "\nDone.\n");
}

// A run whose steps skip, and whose first step tries the folder's lock as another run would.
struct LockedRun {
  explicit LockedRun(const std::filesystem::path& install) {
    StepTable table;
    for (std::size_t i = 0; i < table.size(); ++i) {
      table[i] = [this, i, install](Pipeline& p, const BuildRequest&) {
        if (i == 0) another_run = InstallFolderLock().Take(install).refusal;
        p.SetRunning(i);
        p.MarkSkipped(i, "Already present.");
        return true;
      };
    }
    pipeline = std::make_unique<Pipeline>(table);
    BuildRequest request;
    request.install_dir = install;
    pipeline->Start(request);
    ended = testing_support::WaitUntil([&] {
      const std::vector<std::string> last = pipeline->CopyLogTail(1);
      return !pipeline->running && !last.empty() && (last[0] == "Done." || last[0] == "Stopped.");
    });
  }

  std::string another_run;  // what a second run was told while this one ran
  std::unique_ptr<Pipeline> pipeline;
  bool ended = false;
};

// A pipe at the lock's place is replaced by the lock file; an immutable lock file (EPERM on
// writing, even for root) is opened for reading, which locks it as well. Either way the run holds
// the folder: another run is refused while it goes on.
TEST(PipelinePosix, ALockFileThatCannotBeWrittenIsReplacedOrLockedForReading) {
  TempDir temp;
  const std::filesystem::path piped = temp / "piped";
  std::filesystem::create_directories(piped);
  ASSERT_EQ(::mkfifo((piped / "Orvane-build.lock").c_str(), 0600), 0);
  const LockedRun through_pipe(piped);
  ASSERT_TRUE(through_pipe.ended);
  EXPECT_TRUE(through_pipe.pipeline->succeeded);
  EXPECT_EQ(through_pipe.another_run, kFolderInUseText);
  EXPECT_EQ(std::filesystem::symlink_status(piped / "Orvane-build.lock").type(), std::filesystem::file_type::regular);

  const std::filesystem::path kept = temp / "immutable";
  testing_support::WriteFile(kept / "Orvane-build.lock", "");
  const testing_support::Immutable immutable(kept / "Orvane-build.lock");
  if (!immutable.ok()) GTEST_SKIP() << "no immutable lock file here: " << immutable.problem;
  const LockedRun read_only(kept);
  ASSERT_TRUE(read_only.ended);
  EXPECT_TRUE(read_only.pipeline->succeeded) << read_only.pipeline->CopyError();
  EXPECT_EQ(read_only.another_run, kFolderInUseText);
}

// A read-only drive (EROFS) and an immutable folder (EPERM): the run is refused at its lock with
// the folder and the sentence, before any row changes, and the log already there stays as it was.
TEST(PipelinePosix, AFolderTheSystemWillNotWriteIsRefusedAtTheLock) {
  TempDir temp;
  for (const char* how : {"read-only mount", "immutable folder"}) {
    SCOPED_TRACE(how);
    const std::filesystem::path install = temp / how;
    testing_support::WriteFile(install / "Orvane-build.log", "the last run's\n");
    if (std::string(how) == "read-only mount") testing_support::WriteFile(install / "Orvane-build.lock", "");
    std::unique_ptr<testing_support::ReadOnlyMount> mount;
    std::unique_ptr<testing_support::Immutable> immutable;
    std::string problem;
    if (std::string(how) == "read-only mount") {
      mount = std::make_unique<testing_support::ReadOnlyMount>(install);
      if (!mount->ok()) problem = mount->problem;
    } else {
      immutable = std::make_unique<testing_support::Immutable>(install);
      if (!immutable->ok()) problem = immutable->problem;
    }
    if (!problem.empty()) GTEST_SKIP() << "no " << how << " here: " << problem;
    const LockedRun run(install);
    ASSERT_TRUE(run.ended);
    EXPECT_FALSE(run.pipeline->succeeded);
    EXPECT_EQ(run.pipeline->CopyError(), PathToUtf8(install) + ": " + kCannotWriteFolderText);
    EXPECT_EQ(run.another_run, "");  // no step ran
    for (const StepStatus& row : run.pipeline->CopySteps()) EXPECT_EQ(row.state, StepState::Pending);
    EXPECT_EQ(ReadFile(install / "Orvane-build.log"), "the last run's\n");
  }
}

}  // namespace
}  // namespace launcher
