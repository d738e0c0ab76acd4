#include "launcher/pipeline/pipeline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "launcher/platform/utf8.h"
#include "testing/refused_writes.h"
#include "testing/temp_dir.h"
#include "testing/wait_until.h"

namespace launcher {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WaitUntil;

// The build log is written in text mode: the C runtime turns every line break into CR LF on
// Windows and leaves it alone elsewhere.
#ifdef _WIN32
constexpr std::string_view kLineEnd = "\r\n";
#else
constexpr std::string_view kLineEnd = "\n";
#endif

constexpr const char* kCancelled = "The build was cancelled. Press Build to continue where it stopped.";
constexpr const char* kFolderInUse =
    "Another Orvane build is using this folder. Wait for it to finish, or close the other Orvane window.";

// The closing line is the worker's last act, logged after `running` turns false; once it is there
// nothing of the run changes any more.
bool WaitForEnd(const Pipeline& pipeline) {
  return WaitUntil([&] {
    if (pipeline.running) return false;
    const std::vector<std::string> last = pipeline.CopyLogTail(1);
    return !last.empty() && (last[0] == "Done." || last[0] == "Stopped.");
  });
}

StepFunction Skips(std::size_t index) {
  return [index](Pipeline& p, const BuildRequest&) {
    p.SetRunning(index);
    p.MarkSkipped(index, "Already present.");
    return true;
  };
}

StepTable AllSkip() {
  StepTable table;
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = Skips(i);
  return table;
}

// A step that must not run; counts its calls so the test can say so.
StepFunction Counts(std::atomic<int>& calls) {
  return [&calls](Pipeline&, const BuildRequest&) {
    ++calls;
    return true;
  };
}

BuildRequest RequestFor(const std::filesystem::path& install_dir) {
  BuildRequest request;
  request.install_dir = install_dir;
  return request;
}

std::string Header(const std::filesystem::path& install_dir) {
  return std::string("Orvane launcher build log") + std::string(kLineEnd) +
         "Install folder: " + PathToUtf8(install_dir) + std::string(kLineEnd);
}

std::vector<std::string> WholeLog(const Pipeline& pipeline) { return pipeline.CopyLogTail(100000); }

TEST(PipelineRun, EverySkippedStepSucceedsWithDone) {
  TempDir temp;
  // A folder that does not exist yet, with letters outside ASCII: created by the run, named in
  // UTF-8 in the log, and opened by its wide name on Windows.
  const std::filesystem::path install = temp / "new" / std::filesystem::path(u8"Spiel \u00fc \u6e38\u620f");
  {
    Pipeline pipeline(AllSkip());
    pipeline.Start(RequestFor(install));
    ASSERT_TRUE(WaitForEnd(pipeline));

    EXPECT_TRUE(pipeline.succeeded);
    EXPECT_TRUE(pipeline.finished);
    EXPECT_FALSE(pipeline.cancel_requested);
    EXPECT_EQ(pipeline.CopyError(), "");
    for (const StepStatus& row : pipeline.CopySteps()) {
      EXPECT_EQ(row.state, StepState::Skipped) << row.title;
      EXPECT_EQ(row.detail, "Already present.");
      EXPECT_EQ(row.progress, 1.0f);
    }
    const std::vector<std::string> log = WholeLog(pipeline);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "Orvane launcher build log");
    EXPECT_NE(log[1].find("\xC3\xBC \xE6\xB8\xB8\xE6\x88\x8F"), std::string::npos) << log[1];
    EXPECT_EQ(log[2], "Done.");
    EXPECT_EQ(pipeline.LogPath(), install / "Orvane-build.log");
  }
  EXPECT_EQ(ReadFile(install / "Orvane-build.log"), Header(install) + "Done." + std::string(kLineEnd));
}

TEST(PipelineRun, RowsTitledInStepOrder) {
  const std::vector<StepStatus> rows = Pipeline(AllSkip()).CopySteps();
  const std::vector<std::string> titles = {"Download the build tools",   "Extract the game",
                                           "Apply Title Update #2",      "Add downloadable content",
                                           "Recompile and build Orvane", "Finish the install"};
  ASSERT_EQ(rows.size(), titles.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].title, titles[i]);
    EXPECT_EQ(rows[i].state, StepState::Pending);
    EXPECT_EQ(rows[i].detail, "");
    EXPECT_EQ(rows[i].progress, 0.0f);
  }
}

struct FailureCase {
  const char* name;
  StepFunction step;  // index 2
  std::string message;
  std::string error = message;  // what the screens show as the run's failure
};

void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.name; }

class PipelineFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(PipelineFailure, StopsAtTheFailedStep) {
  TempDir temp;
  std::atomic<int> later_calls{0};
  StepTable table = AllSkip();
  table[0] = [](Pipeline& p, const BuildRequest&) {
    p.SetRunning(0);
    p.SetState(0, StepState::Done);
    return true;
  };
  table[2] = GetParam().step;
  for (std::size_t i = 3; i < table.size(); ++i) table[i] = Counts(later_calls);
  const std::string& message = GetParam().message;
  {
    Pipeline pipeline(table);
    pipeline.Start(RequestFor(temp.path()));
    ASSERT_TRUE(WaitForEnd(pipeline));

    EXPECT_FALSE(pipeline.succeeded);
    EXPECT_TRUE(pipeline.finished);
    EXPECT_EQ(later_calls, 0);
    EXPECT_EQ(pipeline.CopyError(), GetParam().error);
    const std::vector<StepStatus> rows = pipeline.CopySteps();
    EXPECT_EQ(rows[0].state, StepState::Done);
    EXPECT_EQ(rows[0].progress, 1.0f);
    EXPECT_EQ(rows[1].state, StepState::Skipped);
    EXPECT_EQ(rows[2].state, StepState::Failed);
    EXPECT_EQ(rows[2].detail, message);
    for (std::size_t i = 3; i < rows.size(); ++i) EXPECT_EQ(rows[i].state, StepState::Pending) << i;
    const std::vector<std::string> log = WholeLog(pipeline);
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[2], "ERROR: " + message);
    EXPECT_EQ(log[3], "Stopped.");
  }
  EXPECT_EQ(ReadFile(temp / "Orvane-build.log"),
            Header(temp.path()) + "ERROR: " + message + std::string(kLineEnd) + "Stopped." + std::string(kLineEnd));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PipelineFailure,
    ::testing::Values(FailureCase{"Reported",
                                  [](Pipeline& p, const BuildRequest&) {
                                    p.SetRunning(2);
                                    p.Fail(2, "The title update could not be read.");
                                    return false;
                                  },
                                  "The title update could not be read."},
                      // The step failed and then the player pressed Cancel: its own reason is
                      // what they need to read, not that they cancelled.
                      FailureCase{"CancelledAfterItFailed",
                                  [](Pipeline& p, const BuildRequest&) {
                                    p.SetRunning(2);
                                    p.Fail(2, "The title update could not be read.");
                                    p.cancel_requested = true;
                                    return false;
                                  },
                                  "The title update could not be read."},
                      // A failure that follows the cancel is its echo (a stopped download says
                      // "Cancelled."): the run says it was cancelled.
                      FailureCase{"FailedBecauseOfTheCancel",
                                  [](Pipeline& p, const BuildRequest&) {
                                    p.SetRunning(2);
                                    p.cancel_requested = true;
                                    p.Fail(2, "Cancelled.");
                                    return false;
                                  },
                                  "Cancelled.", kCancelled},
                      // An exception must not reach the thread's edge (that would end the launcher).
                      FailureCase{"Thrown",
                                  [](Pipeline& p, const BuildRequest&) -> bool {
                                    p.SetRunning(2);
                                    throw std::runtime_error("disk gone");
                                  },
                                  "This step stopped because of an unexpected error: disk gone"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// The launcher's own pipeline runs the real steps in order: with the toolchain's marker in place
// its step finds the tools there (nothing is downloaded), and the game step stops a rebuild that
// finds no game in the install folder, leaving the later rows untouched.
TEST(PipelineRun, RealStepsStopARebuildThatFindsNoGame) {
  TempDir temp;
  testing_support::WriteFile(temp / "build-tools" / "toolchain-v1.ok", "ok\n");
  Pipeline pipeline;
  pipeline.Start(RequestFor(temp.path()));
  ASSERT_TRUE(WaitForEnd(pipeline));
  const std::vector<StepStatus> rows = pipeline.CopySteps();
  EXPECT_EQ(rows[kToolchainStep].state, StepState::Skipped);
  EXPECT_EQ(rows[kGameStep].state, StepState::Failed);
  EXPECT_EQ(rows[kGameStep].detail,
            "The game files in " + PathToUtf8(temp / "game") + " are missing. Add your game files again and build.");
  for (std::size_t i = kTitleUpdateStep; i < rows.size(); ++i) EXPECT_EQ(rows[i].state, StepState::Pending) << i;
}

TEST(PipelineRun, InMemoryLogDropsTheOldestThousandPastFourThousand) {
  TempDir temp;
  std::size_t size_at_limit = 0;
  std::vector<std::string> after_trim;
  StepTable table = AllSkip();
  // The two header lines are lines 1 and 2; this step writes lines 3 to 4001.
  table[0] = [&](Pipeline& p, const BuildRequest&) {
    for (int n = 3; n <= 4000; ++n) p.Log("line " + std::to_string(n));
    size_at_limit = p.CopyLogTail(100000).size();
    p.Log("line 4001");
    after_trim = p.CopyLogTail(100000);
    return true;
  };
  std::string expected_file;
  {
    Pipeline pipeline(table);
    pipeline.Start(RequestFor(temp.path()));
    ASSERT_TRUE(WaitForEnd(pipeline));
    EXPECT_TRUE(pipeline.succeeded);
    EXPECT_EQ(pipeline.CopyLogTail(2), (std::vector<std::string>{"line 4001", "Done."}));
  }
  EXPECT_EQ(size_at_limit, 4000u);
  ASSERT_EQ(after_trim.size(), 3001u);
  EXPECT_EQ(after_trim.front(), "line 1001");
  EXPECT_EQ(after_trim.back(), "line 4001");

  expected_file = Header(temp.path());
  for (int n = 3; n <= 4001; ++n) expected_file += "line " + std::to_string(n) + std::string(kLineEnd);
  expected_file += "Done." + std::string(kLineEnd);
  EXPECT_EQ(ReadFile(temp / "Orvane-build.log"), expected_file);
}

TEST(PipelineRun, CopyLogTailReturnsTheNewestLinesOldestFirst) {
  Pipeline pipeline(AllSkip());  // no run: the log is in memory only
  EXPECT_TRUE(pipeline.CopyLogTail(5).empty());
  for (const char* line : {"a", "b", "c"}) pipeline.Log(line);
  EXPECT_EQ(pipeline.CopyLogTail(2), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(pipeline.CopyLogTail(400), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(pipeline.CopyLogTail(0).empty());
}

TEST(PipelineRun, ResetAfterFailureKeepsErrorAndLog) {
  TempDir temp;
  StepTable table = AllSkip();
  table[1] = [](Pipeline& p, const BuildRequest&) {
    p.SetRunning(1);
    p.SetDetail(1, "Reading the disc", 0.5f);
    p.Fail(1, "The disc image is damaged.");
    return false;
  };
  Pipeline pipeline(table);
  pipeline.Start(RequestFor(temp.path()));
  ASSERT_TRUE(WaitForEnd(pipeline));
  const std::string error = pipeline.CopyError();
  const std::vector<std::string> log = WholeLog(pipeline);
  ASSERT_EQ(error, "The disc image is damaged.");

  pipeline.Reset();
  EXPECT_FALSE(pipeline.finished);
  EXPECT_FALSE(pipeline.succeeded);
  EXPECT_EQ(pipeline.CopyError(), error);
  EXPECT_EQ(WholeLog(pipeline), log);
  for (const StepStatus& row : pipeline.CopySteps()) {
    EXPECT_EQ(row.state, StepState::Pending) << row.title;
    EXPECT_EQ(row.detail, "");
    EXPECT_EQ(row.progress, 0.0f);
  }
}

TEST(PipelineRun, NextRunStartsLogAndFileAfresh) {
  TempDir temp;
  bool first = true;
  StepTable table = AllSkip();
  table[3] = [&first](Pipeline& p, const BuildRequest&) {
    if (first) {
      first = false;
      p.Log("only in the first run");
      p.Fail(3, "The first run stops here.");
      return false;
    }
    p.MarkSkipped(3, "Already present.");
    return true;
  };
  Pipeline pipeline(table);
  pipeline.Start(RequestFor(temp.path()));
  ASSERT_TRUE(WaitForEnd(pipeline));
  ASSERT_FALSE(pipeline.succeeded);

  pipeline.Start(RequestFor(temp.path()));
  ASSERT_TRUE(WaitForEnd(pipeline));
  EXPECT_TRUE(pipeline.succeeded);
  EXPECT_EQ(pipeline.CopyError(), "");
  EXPECT_EQ(WholeLog(pipeline).size(), 3u);
  EXPECT_EQ(pipeline.CopySteps()[3].state, StepState::Skipped);
  EXPECT_EQ(ReadFile(temp / "Orvane-build.log"), Header(temp.path()) + "Done." + std::string(kLineEnd));
}

// The game a run installed is the Play button's until the next run starts: a run that stops before
// the install step has none.
TEST(PipelineRun, ANewRunForgetsTheGameOfTheLastOne) {
  TempDir temp;
  bool first = true;
  StepTable table = AllSkip();
  table[1] = [&first](Pipeline& p, const BuildRequest&) {
    if (first) return Skips(1)(p, BuildRequest{});
    p.Fail(1, "The disc image is damaged.");
    return false;
  };
  table[5] = [&first](Pipeline& p, const BuildRequest& request) {
    p.SetGameExe(request.install_dir / "rf2.exe");
    first = false;
    return Skips(5)(p, request);
  };
  Pipeline pipeline(table);
  pipeline.Start(RequestFor(temp.path()));
  ASSERT_TRUE(WaitForEnd(pipeline));
  ASSERT_EQ(pipeline.GameExe(), temp / "rf2.exe");

  pipeline.Start(RequestFor(temp.path()));
  ASSERT_TRUE(WaitForEnd(pipeline));
  EXPECT_FALSE(pipeline.succeeded);
  EXPECT_EQ(pipeline.GameExe(), std::filesystem::path());
}

// Whatever a run left of the compile step's clean retry (a step that threw with it set, say), the
// next run starts without it and so may retry once itself.
TEST(PipelineRun, ANewRunStartsOutsideAnyCleanRetry) {
  TempDir temp;
  bool first = true;
  bool retrying_at_start = true;
  StepTable table = AllSkip();
  table[4] = [&](Pipeline& p, const BuildRequest&) -> bool {
    if (first) {
      first = false;
      p.SetCleanRetry(true);
      throw std::runtime_error("a file system error inside the retry");
    }
    retrying_at_start = p.CleanRetry();
    return Skips(4)(p, BuildRequest{});
  };
  Pipeline pipeline(table);
  pipeline.Start(RequestFor(temp.path()));
  ASSERT_TRUE(WaitForEnd(pipeline));
  ASSERT_FALSE(pipeline.succeeded);

  pipeline.Start(RequestFor(temp.path()));
  ASSERT_TRUE(WaitForEnd(pipeline));
  EXPECT_TRUE(pipeline.succeeded);
  EXPECT_FALSE(retrying_at_start);
}

// A folder at the log's place is the player's and is never removed; the run keeps its log in
// memory only.
TEST(PipelineRun, GoesOnWhenTheLogFileCannotBeOpened) {
  TempDir temp;
  testing_support::WriteFile(temp / "Orvane-build.log" / "notes.txt", "the player's");
  Pipeline pipeline(AllSkip());
  pipeline.Start(RequestFor(temp.path()));
  ASSERT_TRUE(WaitForEnd(pipeline));
  EXPECT_TRUE(pipeline.succeeded);
  EXPECT_EQ(WholeLog(pipeline).size(), 3u);
  EXPECT_EQ(ReadFile(temp / "Orvane-build.log" / "notes.txt"), "the player's");
}

// --- The install folder's lock: taken before anything else, and never lapsing quietly ---

// One way the lock can turn out, and what the player must see of the run.
struct LockCase {
  std::string what;
  std::function<void(const std::filesystem::path& install)> arrange = [](const std::filesystem::path&) {};
  std::optional<WriteStatus> making_fails = {};  // through the writer's seam: every file it makes fails so
  std::optional<LockAttempt> locking = {};       // through the lock's seam: what the system's lock call answers
  std::function<std::string(const std::filesystem::path& install)> refusal = {};  // empty: the run goes on
  bool refusal_is_prefix = false;                                                 // the system's own words follow
  bool logs_no_locks = false;
};

std::vector<LockCase> LockCases() {
  using testing_support::Refusal;
  const auto cannot_write = [](const std::filesystem::path& install) {
    return PathToUtf8(install) + ": " + kCannotWriteFolderText;
  };
  const auto cannot_lock = [](std::string reason) {
    return [reason](const std::filesystem::path& install) { return CannotLockText(install, reason); };
  };
  std::vector<LockCase> cases;
  cases.push_back(
      {.what = "a read-only lock file is locked all the same", .arrange = [](const std::filesystem::path& install) {
         testing_support::WriteFile(install / "Orvane-build.lock", "");
         std::filesystem::permissions(install / "Orvane-build.lock", std::filesystem::perms::owner_read |
                                                                         std::filesystem::perms::group_read |
                                                                         std::filesystem::perms::others_read);
       }});
  cases.push_back({.what = "a folder at the lock's place is kept and refuses the run",
                   .arrange =
                       [](const std::filesystem::path& install) {
                         testing_support::WriteFile(install / "Orvane-build.lock" / "notes.txt", "the player's");
                       },
                   .refusal = cannot_lock(""),
                   .refusal_is_prefix = true});
  cases.push_back({.what = "a file where the install folder should be",
                   .arrange =
                       [](const std::filesystem::path& install) {
                         std::filesystem::remove(install);
                         testing_support::WriteFile(install, "the player's");
                       },
                   .refusal = cannot_lock(""),
                   .refusal_is_prefix = true});
  cases.push_back({.what = "no permission (EACCES, EPERM, ERROR_ACCESS_DENIED)",
                   .making_fails = Refusal(SystemRefusal::AccessDenied),
                   .refusal = cannot_write});
  cases.push_back({.what = "a read-only drive (EROFS, ERROR_WRITE_PROTECT)",
                   .making_fails = Refusal(SystemRefusal::WriteProtected, "The media is write protected."),
                   .refusal = cannot_write});
  cases.push_back({.what = "any other failure to make the file",
                   .making_fails = Refusal(SystemRefusal::None, "The device is not ready."),
                   .refusal = cannot_lock("The device is not ready.")});
  cases.push_back({.what = "a drive that keeps no locks (ENOLCK, ENOTSUP, ERROR_NOT_SUPPORTED)",
                   .locking = LockAttempt{FileLock::Unsupported, "Operation not supported"},
                   .logs_no_locks = true});
  cases.push_back({.what = "any other failure to lock",
                   .locking = LockAttempt{FileLock::Failed, "Input/output error"},
                   .refusal = cannot_lock("Input/output error")});
  return cases;
}

// Refused: no row changes, no step runs, no log is opened in the folder, and the error is the
// reason. Gone on: every step ran, and the log's first lines warn where the drive has no locks.
TEST(PipelineFolderLock, ARunIsRefusedOrGoesOnByWhatTakingTheLockMeets) {
  for (const LockCase& c : LockCases()) {
    SCOPED_TRACE(c.what);
    TempDir temp;
    const std::filesystem::path install = temp / "install";
    std::filesystem::create_directories(install);
    c.arrange(install);
    std::atomic<int> steps_run{0};
    StepTable counting;
    for (StepFunction& step : counting) step = Counts(steps_run);
    Pipeline pipeline(counting);
    testing_support::RefusedWrites refused(c.making_fails.value_or(WriteStatus{}));
    InstallFolderLock::Calls calls;
    if (c.making_fails) calls.access.writer_platform = refused.Platforms();
    if (c.locking) calls.lock = [&c](InPlaceFile&) { return *c.locking; };
    pipeline.SetFolderLockCalls(calls);

    pipeline.Start(RequestFor(install));
    ASSERT_TRUE(WaitForEnd(pipeline));
    std::error_code ignored;  // a read-only file would stay behind on Windows, where it cannot be deleted
    std::filesystem::permissions(install / "Orvane-build.lock", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ignored);
    if (!c.refusal) {
      EXPECT_TRUE(pipeline.succeeded);
      EXPECT_EQ(steps_run, 6);
      std::string log = Header(install);
      if (c.logs_no_locks) log += std::string(kNoLocksText) + std::string(kLineEnd);
      EXPECT_EQ(ReadFile(install / "Orvane-build.log"), log + "Done." + std::string(kLineEnd));
      continue;
    }
    const std::string refusal = c.refusal(install);
    EXPECT_FALSE(pipeline.succeeded);
    EXPECT_EQ(steps_run, 0);
    const std::string error = pipeline.CopyError();
    if (c.refusal_is_prefix) {
      EXPECT_EQ(error.rfind(refusal, 0), 0u) << error;
      EXPECT_GT(error.size(), refusal.size()) << error;  // the system's words
    } else {
      EXPECT_EQ(error, refusal);
    }
    EXPECT_EQ(WholeLog(pipeline), (std::vector<std::string>{"ERROR: " + error, "Stopped."}));
    for (const StepStatus& row : pipeline.CopySteps()) EXPECT_EQ(row.state, StepState::Pending) << row.title;
    EXPECT_FALSE(std::filesystem::exists(install / "Orvane-build.log"));
    if (std::filesystem::is_directory(install / "Orvane-build.lock")) {
      EXPECT_EQ(ReadFile(install / "Orvane-build.lock" / "notes.txt"), "the player's");
    }
    if (std::filesystem::is_regular_file(install)) {
      EXPECT_EQ(ReadFile(install), "the player's");
    }
  }
}

// Windows Security's Controlled folder access blocks unknown programs in Documents, Pictures and
// the Desktop with "access denied": there the refusal says how to let Orvane in. A read-only drive
// in the same place is no such block.
TEST(PipelineFolderLock, AccessDeniedInsideAControlledFolderSaysHowToAllowOrvane) {
  using testing_support::Refusal;
  const struct {
    WriteStatus failure;
    bool mentions_controlled_access;
  } cases[] = {{Refusal(SystemRefusal::AccessDenied), true},
               {Refusal(SystemRefusal::WriteProtected, "The media is write protected."), false}};
  for (const auto& c : cases) {
    TempDir temp;
    const std::filesystem::path install = temp / "Documents" / "Games" / "Orvane";
    Pipeline pipeline(AllSkip());
    testing_support::RefusedWrites refused(c.failure);
    InstallFolderLock::Calls calls;
    calls.access.writer_platform = refused.Platforms();
    calls.access.controlled_folders = [&temp] { return std::vector<std::filesystem::path>{temp / "Documents"}; };
    pipeline.SetFolderLockCalls(calls);
    pipeline.Start(RequestFor(install));
    ASSERT_TRUE(WaitForEnd(pipeline));
    EXPECT_EQ(pipeline.CopyError(), PathToUtf8(install) + ": " + kCannotWriteFolderText +
                                        (c.mentions_controlled_access ? kControlledFolderText : ""));
    EXPECT_EQ(refused.refused(), 1);
  }
}

// --- Runs that involve more than one thread at once (also run under ThreadSanitizer) ---

TEST(PipelineConcurrent, CancelDuringStepKeepsItsRowRunning) {
  TempDir temp;
  std::atomic<int> later_calls{0};
  StepTable table = AllSkip();
  table[4] = [](Pipeline& p, const BuildRequest&) {
    p.SetRunning(4);
    p.SetDetail(4, "Compiling 3 of 9", 0.33f);
    while (!p.IsCancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return false;  // a cancelled step says nothing; the runner words it
  };
  table[5] = Counts(later_calls);
  Pipeline pipeline(table);
  pipeline.Start(RequestFor(temp.path()));
  ASSERT_TRUE(WaitUntil([&] { return pipeline.CopySteps()[4].detail == "Compiling 3 of 9"; }));
  EXPECT_TRUE(pipeline.running);
  EXPECT_FALSE(pipeline.finished);
  pipeline.cancel_requested = true;
  ASSERT_TRUE(WaitForEnd(pipeline));

  EXPECT_TRUE(pipeline.finished);
  EXPECT_FALSE(pipeline.succeeded);
  EXPECT_EQ(later_calls, 0);
  EXPECT_EQ(pipeline.CopyError(), kCancelled);
  const std::vector<StepStatus> rows = pipeline.CopySteps();
  EXPECT_EQ(rows[4].state, StepState::Running);
  EXPECT_EQ(rows[4].detail, "Compiling 3 of 9");
  EXPECT_EQ(rows[4].progress, 0.33f);
  EXPECT_EQ(rows[5].state, StepState::Pending);
  const std::vector<std::string> log = WholeLog(pipeline);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2], "Stopped.");
}

TEST(PipelineConcurrent, StartAndResetWhileRunningAreIgnored) {
  TempDir temp;
  std::atomic<int> runs{0};
  std::atomic<bool> release{false};
  StepTable table = AllSkip();
  table[0] = [&](Pipeline& p, const BuildRequest&) {
    ++runs;
    p.SetRunning(0);
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    p.SetState(0, StepState::Done);
    return true;
  };
  Pipeline pipeline(table);
  pipeline.Start(RequestFor(temp / "first"));
  pipeline.Start(RequestFor(temp / "second"));
  ASSERT_TRUE(WaitUntil([&] { return pipeline.CopySteps()[0].state == StepState::Running; }));
  pipeline.Start(RequestFor(temp / "second"));
  pipeline.Reset();
  EXPECT_EQ(pipeline.CopySteps()[0].state, StepState::Running);
  release = true;
  ASSERT_TRUE(WaitForEnd(pipeline));

  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(pipeline.succeeded);
  EXPECT_EQ(pipeline.LogPath(), temp / "first" / "Orvane-build.log");
  EXPECT_FALSE(std::filesystem::exists(temp / "second"));
}

// One run at a time in a folder. A second pipeline on it (another launcher or orvane-cli; here in
// this process) changes no row, runs no step, says why, and leaves the running one's log alone;
// once the first run has ended, the folder is free again.
TEST(PipelineConcurrent, ASecondRunInAFolderInUseIsRefusedUntilTheFirstHasEnded) {
  TempDir temp;
  std::atomic<bool> release{false};
  StepTable table = AllSkip();
  table[0] = [&](Pipeline& p, const BuildRequest&) {
    p.SetRunning(0);
    p.Log("the first run's own line");
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    p.MarkSkipped(0, "Already present.");
    return true;
  };
  Pipeline first(table);
  first.Start(RequestFor(temp.path()));
  ASSERT_TRUE(WaitUntil([&] { return first.CopySteps()[0].state == StepState::Running; }));
  std::atomic<int> second_steps{0};
  StepTable counting;
  for (StepFunction& step : counting) step = Counts(second_steps);
  Pipeline second(counting);

  second.Start(RequestFor(temp.path()));
  ASSERT_TRUE(WaitForEnd(second));
  EXPECT_FALSE(second.succeeded);
  EXPECT_TRUE(second.finished);
  EXPECT_EQ(second_steps, 0);
  EXPECT_EQ(second.CopyError(), kFolderInUse);
  EXPECT_EQ(WholeLog(second), (std::vector<std::string>{std::string("ERROR: ") + kFolderInUse, "Stopped."}));
  for (const StepStatus& row : second.CopySteps()) {
    EXPECT_EQ(row.state, StepState::Pending) << row.title;
    EXPECT_EQ(row.detail, "");
    EXPECT_EQ(row.progress, 0.0f);
  }
  EXPECT_TRUE(first.running);

  release = true;
  ASSERT_TRUE(WaitForEnd(first));
  EXPECT_TRUE(first.succeeded);
  EXPECT_EQ(ReadFile(temp / "Orvane-build.log"),
            Header(temp.path()) + "the first run's own line" + std::string(kLineEnd) + "Done." + std::string(kLineEnd));
  first.Reset();  // joins its worker, which lets go of the folder as its last act
  second.Start(RequestFor(temp.path()));
  ASSERT_TRUE(WaitForEnd(second));
  EXPECT_TRUE(second.succeeded);
  EXPECT_EQ(second_steps, 6);
  EXPECT_TRUE(std::filesystem::exists(temp / "Orvane-build.lock"));  // never deleted
}

// The lock is let go only after the closing line: a second run started while the first writes
// that line (here, from within the writing) is refused, and the first run's log ends whole.
TEST(PipelineConcurrent, ARunStartedAsTheClosingLineIsWrittenIsRefused) {
  TempDir temp;
  std::atomic<int> second_steps{0};
  StepTable counting;
  for (StepFunction& step : counting) step = Counts(second_steps);
  Pipeline second(counting);
  struct StartsTheSecond final : PipelineObserver {
    StartsTheSecond(Pipeline& pipeline, std::filesystem::path folder) : second(pipeline), install(std::move(folder)) {}
    void RowChanged(std::size_t, const StepStatus&) override {}
    void LineLogged(const std::string& line) override {
      if (line != "Done.") return;
      second.Start(RequestFor(install));
      ended = WaitForEnd(second);
    }
    Pipeline& second;
    const std::filesystem::path install;
    bool ended = false;
  } observer(second, temp.path());
  Pipeline first(AllSkip());
  first.SetObserver(&observer);
  first.Start(RequestFor(temp.path()));
  ASSERT_TRUE(WaitForEnd(first));
  EXPECT_TRUE(first.succeeded);
  first.Reset();  // joins the worker, which has heard its closing line by then

  ASSERT_TRUE(observer.ended);
  EXPECT_EQ(second.CopyError(), kFolderInUse);
  EXPECT_EQ(second_steps, 0);
  EXPECT_EQ(ReadFile(temp / "Orvane-build.log"), Header(temp.path()) + "Done." + std::string(kLineEnd));
}

TEST(PipelineConcurrent, LinesFromAToolReaderThreadReachLogAndFile) {
  TempDir temp;
  constexpr int kEach = 2500;
  StepTable table = AllSkip();
  table[2] = [&](Pipeline& p, const BuildRequest&) {
    p.SetRunning(2);
    std::thread reader([&p] {
      for (int n = 0; n < kEach; ++n) p.Log("tool " + std::to_string(n));
    });
    for (int n = 0; n < kEach; ++n) {
      p.Log("step " + std::to_string(n));
      p.SetDetail(2, "Working", static_cast<float>(n) / kEach);
    }
    reader.join();
    p.SetState(2, StepState::Done);
    return true;
  };
  Pipeline pipeline(table);
  pipeline.Start(RequestFor(temp.path()));
  // The window copies rows and the log tail every frame while the lines arrive.
  do {
    (void)pipeline.CopySteps();
    (void)pipeline.CopyLogTail(400);
    (void)pipeline.CopyError();
  } while (pipeline.running);
  ASSERT_TRUE(WaitForEnd(pipeline));
  EXPECT_TRUE(pipeline.succeeded);

  // Each thread's lines arrive whole and in their own order, however they interleave.
  const std::string file = ReadFile(temp / "Orvane-build.log");
  std::size_t lines = 0;
  int next_tool = 0;
  int next_step = 0;
  for (std::size_t at = 0; at < file.size();) {
    const std::size_t end = file.find(kLineEnd, at);
    ASSERT_NE(end, std::string::npos);
    const std::string line = file.substr(at, end - at);
    if (line.rfind("tool ", 0) == 0) {
      EXPECT_EQ(line, "tool " + std::to_string(next_tool++));
    }
    if (line.rfind("step ", 0) == 0) {
      EXPECT_EQ(line, "step " + std::to_string(next_step++));
    }
    at = end + kLineEnd.size();
    ++lines;
  }
  EXPECT_EQ(next_tool, kEach);
  EXPECT_EQ(next_step, kEach);
  EXPECT_EQ(lines, 2u + 2 * kEach + 1);
  // 5003 lines in all: cut back to 3001 at the 4001st and again at the 5001st, then two more.
  EXPECT_EQ(WholeLog(pipeline).size(), 3003u);
}

TEST(PipelineConcurrent, DestroyingARunningPipelineCancelsAndJoins) {
  TempDir temp;
  std::atomic<bool> saw_cancel{false};
  StepTable table = AllSkip();
  table[1] = [&](Pipeline& p, const BuildRequest&) {
    p.SetRunning(1);
    while (!p.IsCancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    saw_cancel = true;
    return false;
  };
  auto pipeline = std::make_unique<Pipeline>(table);
  pipeline->Start(RequestFor(temp.path()));
  ASSERT_TRUE(WaitUntil([&] { return pipeline->CopySteps()[1].state == StepState::Running; }));
  pipeline.reset();
  EXPECT_TRUE(saw_cancel);
  const std::string file = ReadFile(temp / "Orvane-build.log");
  const std::string closing = "Stopped." + std::string(kLineEnd);
  ASSERT_GE(file.size(), closing.size());
  EXPECT_EQ(file.substr(file.size() - closing.size()), closing);
}

}  // namespace
}  // namespace launcher
