// These run real processes (the orvane_test_child program) and a reader thread next to the
// calling thread, hence "Concurrent" in the suite name.
#include "launcher/tools/process.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "launcher/platform/utf8.h"
#include "testing/processes.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;
using testing_support::TestChildCommand;

// Collects lines from the reader thread.
class Lines {
 public:
  LogLineFn Sink() {
    return [this](const std::string& line) {
      std::lock_guard<std::mutex> hold(lock_);
      lines_.push_back(line);
    };
  }
  std::vector<std::string> Get() const {
    std::lock_guard<std::mutex> hold(lock_);
    return lines_;
  }

 private:
  mutable std::mutex lock_;
  std::vector<std::string> lines_;
};

int RunChild(const std::wstring& arguments, Lines& lines, const std::vector<std::wstring>& environment = {},
             const std::filesystem::path& folder = {}, const CancelFn& cancel = {}) {
  return RunProcess(TestChildCommand(arguments), folder, environment, lines.Sink(), cancel);
}

TEST(RunProcessConcurrent, SplitsOutputIntoLines) {
  Lines mixed;
  EXPECT_EQ(RunChild(L"lines", mixed), 0);
  EXPECT_THAT(mixed.Get(), ElementsAre("a", "b", "c"));
  Lines split;  // the child pauses in the middle of a line
  EXPECT_EQ(RunChild(L"split", split), 0);
  EXPECT_THAT(split.Get(), ElementsAre("partial", "next"));
}

// An exception from the handler must not end the launcher (it would escape the reader thread), nor
// stop the reading: a tool whose output is no longer read blocks once the pipe is full.
TEST(RunProcessConcurrent, AThrowingLineHandlerLosesOnlyItsLine) {
  constexpr int kLines = 20000;
  Lines lines;
  const LogLineFn sink = lines.Sink();
  const LogLineFn throwing = [&](const std::string& line) {
    if (line == "line 3" || line == "line 9000") throw std::runtime_error("the log is full");
    sink(line);
  };
  EXPECT_EQ(RunProcess(TestChildCommand(L"count " + std::to_wstring(kLines)), {}, {}, throwing, {}), 0);
  const std::vector<std::string> seen = lines.Get();
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(kLines - 2));
  EXPECT_EQ(seen[3], "line 4");
  EXPECT_EQ(seen.back(), "line " + std::to_string(kLines - 1));
}

TEST(RunProcessConcurrent, ReturnsTheExitCode) {
  for (const int code : {0, 1, 7, 200}) {
    Lines lines;
    EXPECT_EQ(RunChild(L"exit " + std::to_wstring(code), lines), code);
  }
}

// A thread of ours that has ended but is not joined yet while a tool starts (a reader whose tool
// has ended, say): the process started in between must still pass on the tool's own exit code.
// Under ThreadSanitizer a forked child that ended through _exit reported such a thread as leaked
// and exited with 66 instead of 0.
TEST(RunProcessConcurrent, AThreadEndedButNotJoinedLeavesTheExitCodeAlone) {
  std::atomic<bool> ended{false};
  std::thread finished([&] { ended = true; });
  while (!ended) std::this_thread::yield();
  Lines lines;
  EXPECT_EQ(RunChild(L"exit 0", lines), 0);
  EXPECT_EQ(RunChild(L"exit 3", lines), 3);
  finished.join();
}

TEST(RunProcessConcurrent, PassesQuotedArguments) {
  Lines lines;
  EXPECT_EQ(RunChild(LR"(args "two words" a\"b "" end)", lines), 0);
  EXPECT_THAT(lines.Get(), ElementsAre("two words", "a\"b", "end"));  // the empty argument is an empty line
}

TEST(RunProcessConcurrent, WhatCannotStartIsMinusOne) {
  testing_support::TempDir dir;
  const std::wstring missing_program = L"\"" + (dir / "no-such-tool").wstring() + L"\" x";
  const struct {
    std::wstring command_line;
    std::filesystem::path folder;
  } cases[] = {{missing_program, {}}, {TestChildCommand(L"exit 0"), dir / "no-such-folder"}, {L"", {}}};
  for (const auto& c : cases) {
    Lines lines;
    EXPECT_EQ(RunProcess(c.command_line, c.folder, {}, lines.Sink(), {}), -1) << c.folder;
    EXPECT_TRUE(lines.Get().empty());
  }
}

TEST(RunProcessConcurrent, WaitsForAGrandchildHoldingTheOutput) {
  Lines lines;
  EXPECT_EQ(RunChild(L"hold", lines), 0);
  EXPECT_THAT(lines.Get(), ElementsAre("late"));
}

TEST(RunProcessConcurrent, RunsInTheWorkingFolder) {
  testing_support::TempDir dir;
  Lines lines;
  ASSERT_EQ(RunChild(L"cwd", lines, {}, dir.path()), 0);
  ASSERT_EQ(lines.Get().size(), 1u);
  EXPECT_TRUE(std::filesystem::equivalent(*PathFromUtf8(lines.Get()[0]), dir.path()));
}

// "grouptree" starts its child in a process group of its own, as Ninja starts its jobs.
TEST(RunProcessConcurrent, CancelEndsTheWholeTree) {
  for (const wchar_t* mode : {L"tree", L"grouptree"}) {
    Lines lines;
    std::vector<long> pids;
    // Cancel once both the child and its own child have reported their ids.
    const CancelFn cancel = [&] {
      pids.clear();
      for (const std::string& line : lines.Get()) {
        if (line.rfind("pid ", 0) == 0) pids.push_back(std::atol(line.c_str() + 4));
      }
      return pids.size() == 2;
    };
    EXPECT_EQ(RunChild(mode, lines, {}, {}, cancel), -1);
    ASSERT_EQ(pids.size(), 2u);
    for (const long pid : pids) EXPECT_TRUE(testing_support::EndsAfterKill(pid)) << pid;
  }
}

TEST(RunProcessConcurrent, ToolsDieWithTheLauncher) {
  Lines lines;  // the child plays a launcher that dies while its own tool runs
  EXPECT_EQ(RunChild(L"orphan", lines), 0);
  ASSERT_EQ(lines.Get().size(), 1u);
  ASSERT_EQ(lines.Get()[0].rfind("orphan ", 0), 0u);
  const long tool = std::atol(lines.Get()[0].c_str() + 7);
  EXPECT_TRUE(testing_support::EndsAfterKill(tool));
}

// Also what the tool started in a group of its own: the launcher's death reaches the whole tree.
TEST(RunProcessConcurrent, WholeToolTreesDieWithTheLauncher) {
  Lines lines;
  EXPECT_EQ(RunChild(L"grouporphan", lines), 0);
  ASSERT_EQ(lines.Get().size(), 1u);
  ASSERT_EQ(lines.Get()[0].rfind("orphans ", 0), 0u) << lines.Get()[0];
  const std::string pids = lines.Get()[0].substr(8);
  for (const long pid : {std::atol(pids.c_str()), std::atol(pids.c_str() + pids.find(' '))}) {
    EXPECT_TRUE(testing_support::EndsAfterKill(pid)) << pid;
  }
}

// What the child sees of its environment, less what the system adds to every block it is given.
std::vector<std::string> ChildEnvironment(const std::vector<std::wstring>& environment) {
  Lines lines;
  EXPECT_EQ(RunChild(L"env", lines, environment), 0);
  std::vector<std::string> seen;
  for (const std::string& entry : lines.Get()) {
    if (!testing_support::AddedToEveryEnvironment(entry)) seen.push_back(entry);
  }
  return seen;
}

TEST(RunProcessConcurrent, EmptyEnvironmentInherits) {
  // putenv keeps the very string on POSIX, so it must outlive the test.
  static std::string mark = "ORVANE_TEST_MARK=inherited 7f3a";
  ASSERT_EQ(putenv(mark.data()), 0);
  const std::vector<std::string> seen = ChildEnvironment({});
  EXPECT_THAT(seen, testing::Contains(mark));
  EXPECT_GT(seen.size(), 1u);
}

TEST(RunProcessConcurrent, GivenEnvironmentIsTheWholeEnvironment) {
  EXPECT_THAT(ChildEnvironment({L"ALPHA=1", L"BETA=two words", L"EMPTY="}),
              UnorderedElementsAre("ALPHA=1", "BETA=two words", "EMPTY="));
}

}  // namespace
}  // namespace launcher
