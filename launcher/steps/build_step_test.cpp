// The build step against fake services: a cmake that leaves behind what the real one would (a
// build.ninja, generated sources made from the game files and rf2.toml, rf2.exe) and fails or is
// cancelled where a test says. Which tools run in which order, with which command lines, what the
// step skips, logs and leaves on disk. The real tools run in build_step_posix_test.cpp.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

#include "launcher/pipeline/pipeline.h"
#include "launcher/platform/path_list.h"
#include "launcher/platform/utf8.h"
#include "launcher/platform/wide_path.h"
#include "launcher/steps/all_steps.h"
#include "launcher/steps/project_layout.h"
#include "launcher/steps/recompiler_fingerprint.h"
#include "launcher/tools/sha256.h"
#include "launcher/version.h"
#include "testing/build_step_fixture.h"
#include "testing/fake_step_services.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// Runs the build step on a small install in a temporary folder and checks it from outside, by its
// command lines, row, log and files. RunStep swaps the process runner for one that records each
// start in runs_ and hands the command to Simulate, which sorts it into one of three tools, counts
// it, and then cancels, throws, fails or writes that tool's files. Runs within a test share the
// pipeline, the disk and the counters, so a second RunStep meets what the first one left. Tests
// therefore clear runs_ before the run they look at and pick failures by a tool's running number.
enum class Tool { kConfigure, kRecompile, kCompile };

struct ToolRun {
  std::wstring command;
  fs::path working_dir;
  std::vector<std::wstring> environment;
};

std::wstring Quoted(const fs::path& path) { return L"\"" + PathToWide(path) + L"\""; }

const fs::file_time_type kLongAgo = testing_support::LongAgo();

class DetailRecorder : public PipelineObserver {
 public:
  // Only a detail that differs from the last one recorded is added, so progress updates under the
  // same text collapse into one entry. A text that came back after another one would be listed
  // again.
  void RowChanged(std::size_t index, const StepStatus& row) override {
    if (index == kBuildStep && (details.empty() || details.back() != row.detail)) details.push_back(row.detail);
  }
  void LineLogged(const std::string&) override {}
  std::vector<std::string> details;
};

class BuildStepTest : public ::testing::Test {
 protected:
  BuildStepTest()
      : pipeline_(StepTable{}),
        request_(testing_support::PrepareInstall(temp_ / "install", temp_ / "payload")),
        layout_(request_, BuiltInToolTable()) {
    testing_support::WriteSmallPayload(temp_ / "payload");
    fake_.environment = {L"PATH=/the/launchers/own/path", L"CXXFLAGS=-DEVIL"};
    // Threads and memory are both fixed so that the job count in the expected compile line does
    // not depend on the machine the test runs on.
    fake_.hardware_threads = 16;
    fake_.physical_memory = 17'179'869'184;  // 16 GiB: 6 jobs
  }

  // Services are taken afresh for each call, so a change a test makes to fake_ or remove_tree_
  // counts from the next run on. The runner ignores the cancel function it is given, because a
  // cancel is played by Simulate through the pipeline.
  bool RunStep() {
    StepServices services = fake_.Services();
    services.run_process = [this](const std::wstring& command, const fs::path& working_dir,
                                  const std::vector<std::wstring>& environment, const LogLineFn& on_line,
                                  const CancelFn&) {
      // Recorded before the tool is simulated, so runs that fail, throw or are cancelled are in
      // the list too.
      runs_.push_back({command, working_dir, environment});
      return Simulate(command, on_line);
    };
    if (remove_tree_) services.remove_tree = remove_tree_;
    return BuildStep(request_, pipeline_, services);
  }

  // The command lines as the step must write them, character for character.
  std::wstring ConfigureLine() const {
    const fs::path build = request_.install_dir / "build";
    // The paths are spelled out from the install folder instead of taken from layout_, so a
    // changed folder in ProjectLayout shows up as a mismatch. For portgen_DIR the quotes go round
    // the whole argument, not just the path, which is why Quoted is not used there.
    return Quoted(request_.install_dir / "build-tools" / "cmake-4.4.5-windows-x86_64" / "bin" / "cmake.exe") +
           L" -G Ninja -S " + Quoted(build / "project" / "rf2") + L" -B " + Quoted(build / "out") +
           L" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TRY_COMPILE_CONFIGURATION=Release -DCMAKE_C_COMPILER=clang "
           L"-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_RC_COMPILER=llvm-rc \"-Dportgen_DIR=" +
           PathToWide(build / "sdk" / "lib" / "cmake" / "portgen") + L"\" -DORVANE_VERSION=" + Version();
  }
  std::wstring RecompileLine() const {
    return Quoted(request_.install_dir / "build-tools" / "cmake-4.4.5-windows-x86_64" / "bin" / "cmake.exe") +
           L" --build " + Quoted(request_.install_dir / "build" / "out") + L" --target rf2_codegen";
  }
  std::wstring CompileLine(unsigned jobs = 6) const {
    return Quoted(request_.install_dir / "build-tools" / "cmake-4.4.5-windows-x86_64" / "bin" / "cmake.exe") +
           L" --build " + Quoted(request_.install_dir / "build" / "out") + L" -j " + std::to_wstring(jobs);
  }
  static std::wstring Version() {
    const std::string version = LauncherVersion;
    // Widens char by char, which is right only while the version is plain ASCII.
    return std::wstring(version.begin(), version.end());
  }

  std::vector<std::wstring> Commands() const {
    std::vector<std::wstring> commands;
    for (const ToolRun& run : runs_) commands.push_back(run.command);
    return commands;
  }
  // The limit is far above what a test here logs, so this is the whole log. It gathers the lines
  // of all runs in the test, which is why checks after a second run use Contains or a count.
  std::vector<std::string> Log() const { return pipeline_.CopyLogTail(1000); }
  StepStatus Row() const { return pipeline_.CopySteps()[kBuildStep]; }
  // Hashes the files as they are at the time of the call, so it has to be called after the run
  // whose stamp it is compared with: that run may have updated the project copy.
  std::string Fingerprint() const {
    return RecompilerFingerprint(layout_.game_dir, layout_.build_sdk, layout_.proj, Sha256File);
  }
  fs::path Generated(const char* name) const { return layout_.generated / "default" / name; }

  // Members are initialised in this order: request_ needs temp_, and layout_ needs request_.
  // Moving one of them up would use a member that does not exist yet.
  TempDir temp_;
  testing_support::FakeStepServices fake_;
  Pipeline pipeline_;  // the reporter; it never starts a run here
  BuildRequest request_;
  ProjectLayout layout_;
  std::vector<ToolRun> runs_;
  std::map<Tool, std::set<int>> failing_;   // the runs of a tool (counted from 1) that fail
  std::map<Tool, std::set<int>> throwing_;  // ... and those that throw, as a file system error would
  // Goes on counting over all RunStep calls of a test; clearing runs_ does not reset it. After one
  // good build, the next build's compile is number 2 and the compile of its clean retry number 3.
  std::map<Tool, int> count_;
  bool cancel_compile_ = false;
  bool recompiler_writes_code_ = true;
  RemoveTreeFn remove_tree_;  // empty: the real removal

 private:
  // What cmake, the recompiler and the compile would leave behind.
  int Simulate(const std::wstring& command, const LogLineFn& on_line) {
    // The recompile and the compile both start with --build, so the recompile is known by its
    // target at the end of the line, and whatever is left counts as the compile.
    const Tool tool = command.find(L" -G Ninja ") != std::wstring::npos ? Tool::kConfigure
                      : command.ends_with(L"--target rf2_codegen")      ? Tool::kRecompile
                                                                        : Tool::kCompile;
    // Counted before any outcome is chosen, so a start that is cancelled, throws or fails uses up
    // its number as well.
    const int nth = ++count_[tool];
    if (tool == Tool::kCompile && cancel_compile_) {
      // The request is set before returning, as when a user cancels while the tool runs. The exit
      // code alone would look like a failure; the request is what tells the step otherwise.
      pipeline_.cancel_requested = true;
      return -1;
    }
    if (throwing_[tool].count(nth) != 0) throw std::runtime_error("thrown by the fake tool");
    if (failing_[tool].count(nth) != 0) {
      on_line("CMake Error: told to fail");
      return 1;
    }
    switch (tool) {
      case Tool::kConfigure:
        // This file is what makes the next run treat the folder as a previous build.
        WriteFile(layout_.out / "build.ninja", "# configured\n");
        on_line("-- Configuring done");
        return 0;
      case Tool::kRecompile:
        // Reports success without writing anything, so the step has to notice the missing code by
        // itself.
        if (!recompiler_writes_code_) return 0;
        // Each generated file depends on something different: xex.cpp on the game program,
        // settings.cpp on rf2.toml, sources.cmake on nothing. A change to one input therefore
        // changes one file and leaves the others byte for byte the same.
        WriteFile(Generated("xex.cpp"), "// " + Sha256File(layout_.game_dir / "default.xex", {}));
        WriteFile(Generated("settings.cpp"), "// " + ReadFile(layout_.proj / "rf2.toml"));
        WriteFile(Generated("sources.cmake"), "set(PORTGEN_SOURCES xex.cpp settings.cpp)\n");
        on_line("[1/1] Recompiling the game code (portgen)");
        return 0;
      case Tool::kCompile:
        // The numbers in brackets become the row's "Compiling: step 1 of 2".
        on_line("[1/2] Building CXX object CMakeFiles/rf2.dir/src/main.cpp.obj");
        on_line("[2/2] Linking CXX executable rf2.exe");
        WriteFile(layout_.out / "rf2.exe", "program");
        return 0;
    }
    return 1;
  }
};

TEST_F(BuildStepTest, AFirstBuildConfiguresRecompilesConfiguresAgainAndCompiles) {
  DetailRecorder recorder;
  pipeline_.SetObserver(&recorder);
  ASSERT_TRUE(RunStep()) << Row().detail;
  // The recorder is local to the test while the pipeline belongs to the fixture and outlives it,
  // so it is detached once the run is over.
  pipeline_.SetObserver(nullptr);
  EXPECT_EQ(Row().state, StepState::Done);
  EXPECT_EQ(Row().progress, 1.0f);
  // The second configure comes after the recompiler because only then do the generated sources and
  // their list exist for the compile.
  EXPECT_THAT(Commands(), ElementsAre(ConfigureLine(), RecompileLine(), ConfigureLine(), CompileLine()));
  for (const ToolRun& run : runs_) {
    EXPECT_EQ(run.working_dir, layout_.proj);
    EXPECT_EQ(run.environment, runs_.front().environment);
  }
  const std::vector<std::wstring>& environment = runs_.front().environment;
  // The whole entry is compared: the build's own tools come first, then the system folders, and
  // nothing of the launcher's own PATH is left.
  EXPECT_THAT(environment, Contains(L"PATH=" + PathToWide(layout_.clang / "bin") + kPathListSeparator +
                                    PathToWide(layout_.cmake.parent_path()) + kPathListSeparator +
                                    PathToWide(layout_.ninja_dir) + kPathListSeparator + kSystemPathList));
  EXPECT_THAT(environment, Not(Contains(L"CXXFLAGS=-DEVIL")));

  // The second configure has no entry of its own: it runs under the recompiling text, otherwise
  // "Configuring..." would appear twice.
  EXPECT_EQ(recorder.details, (std::vector<std::string>{"", "Preparing the project...", "Configuring...",
                                                        "Recompiling the game code (about a minute)...",
                                                        "Compiling: step 1 of 2", "Compiling: step 2 of 2"}));
  const std::vector<std::string> log = Log();
  // The compile's "[1/2]" line is missing on purpose: it reaches the row as progress, and only the
  // last step's line goes to the log.
  EXPECT_THAT(log, ElementsAre("Project files updated: 4, SDK files updated: 2", "-- Configuring done",
                               "[1/1] Recompiling the game code (portgen)", "-- Configuring done",
                               "Building with 6 parallel jobs", "[2/2] Linking CXX executable rf2.exe"));
  EXPECT_EQ(ReadFile(layout_.stamp), Fingerprint());
}

TEST_F(BuildStepTest, ASecondBuildWithNothingChangedSkipsTheRecompiler) {
  ASSERT_TRUE(RunStep());
  // With an old time on the stamp, even a rewrite with the same content would show.
  fs::last_write_time(layout_.stamp, kLongAgo);
  runs_.clear();
  ASSERT_TRUE(RunStep());
  EXPECT_THAT(Commands(), ElementsAre(ConfigureLine(), CompileLine()));
  const std::vector<std::string> log = Log();
  EXPECT_THAT(log, Contains("Previous build found: only what changed is rebuilt"));
  EXPECT_THAT(log, Contains("Project files updated: 0, SDK files updated: 0"));
  EXPECT_THAT(log, Contains("Game code unchanged since the last build: recompiler skipped"));
  EXPECT_EQ(fs::last_write_time(layout_.stamp), kLongAgo);  // not written again
  EXPECT_EQ(Row().state, StepState::Done);
}

TEST_F(BuildStepTest, AChangedInputRecompilesAndGivesUnchangedFilesTheirOldTimes) {
  ASSERT_TRUE(RunStep());
  // The fake recompiler rewrites all three files, so an old time afterwards can only come from the
  // step putting it back. Ninja goes by file times, so this keeps unchanged sources from being
  // compiled again.
  for (const char* name : {"xex.cpp", "settings.cpp", "sources.cmake"}) fs::last_write_time(Generated(name), kLongAgo);
  // The change is made in the payload, not in the project copy, so the step has to carry it over
  // before it compares fingerprints.
  WriteFile(temp_ / "payload" / "project" / "rf2" / "rf2.toml", "[game]\ntitle = \"Ravenfall II (changed)\"\n");
  runs_.clear();
  ASSERT_TRUE(RunStep());
  EXPECT_THAT(Commands(), ElementsAre(ConfigureLine(), RecompileLine(), ConfigureLine(), CompileLine()));
  EXPECT_THAT(Log(), Contains("Project files updated: 1, SDK files updated: 0"));
  EXPECT_THAT(Log(), Contains("Recompiled files unchanged: 2 of 3"));
  EXPECT_EQ(fs::last_write_time(Generated("xex.cpp")), kLongAgo);
  EXPECT_EQ(fs::last_write_time(Generated("sources.cmake")), kLongAgo);
  EXPECT_NE(fs::last_write_time(Generated("settings.cpp")), kLongAgo);
  EXPECT_EQ(ReadFile(layout_.stamp), Fingerprint());
}

TEST_F(BuildStepTest, AMissingCodeMarkerRecompilesWithTheSameInputs) {
  ASSERT_TRUE(RunStep());
  fs::remove(Generated("sources.cmake"));
  runs_.clear();
  ASSERT_TRUE(RunStep());
  EXPECT_THAT(Commands(), ElementsAre(ConfigureLine(), RecompileLine(), ConfigureLine(), CompileLine()));
  // Only files that were there before the recompile are compared; the removed sources.cmake has no
  // earlier version, hence 2 and not 3.
  EXPECT_THAT(Log(), Contains("Recompiled files unchanged: 2 of 2"));
}

TEST_F(BuildStepTest, ARecompilerThatWritesNoCodeFailsTheStepAndLeavesNoStamp) {
  recompiler_writes_code_ = false;
  EXPECT_FALSE(RunStep());
  EXPECT_EQ(Row().state, StepState::Failed);
  EXPECT_EQ(Row().detail, "The recompiler produced no code (see the log).");
  // The second configure still runs: the check for generated code comes after it.
  EXPECT_THAT(Commands(), ElementsAre(ConfigureLine(), RecompileLine(), ConfigureLine()));
  EXPECT_FALSE(fs::exists(layout_.stamp));
}

// In a first build there is nothing to start afresh from: a tool failure is the step's failure.
// The old stamp stays until the recompiler is about to run, and a new one is written only once it
// has produced code.
TEST_F(BuildStepTest, AToolFailureInAFirstBuildFailsAtOnce) {
  const std::string old_stamp = "a stamp of an earlier build";
  const struct {
    Tool tool;
    int nth;
    const char* message;
    std::size_t runs;
    const char* stamp;  // null: none; empty: this build's fingerprint
  } cases[] = {
      {Tool::kConfigure, 1, "Configuring the build failed (see the log).", 1, old_stamp.c_str()},
      {Tool::kRecompile, 1, "Recompiling the game code failed (see the log).", 2, nullptr},
      {Tool::kConfigure, 2, "Configuring the build failed (see the log).", 3, nullptr},
      {Tool::kCompile, 1, "Building Orvane failed (see the log).", 4, ""},
  };
  for (const auto& c : cases) {
    // Without this, the build.ninja of the case before would make this an existing build, and the
    // failure would lead to a retry.
    fs::remove_all(request_.install_dir / "build");
    WriteFile(layout_.stamp, old_stamp);
    runs_.clear();
    // Restarts the numbering so that nth counts within this case alone.
    count_.clear();
    // Replaces the whole map, so the failure told for the case before is gone.
    failing_ = {{c.tool, {c.nth}}};
    EXPECT_FALSE(RunStep()) << c.message;
    EXPECT_EQ(Row().state, StepState::Failed) << c.message;
    EXPECT_EQ(Row().detail, c.message);
    EXPECT_EQ(runs_.size(), c.runs) << c.message;
    EXPECT_EQ(fs::exists(layout_.stamp), c.stamp != nullptr) << c.message;
    if (c.stamp != nullptr) {
      // In the compile case the stamp is already the new one: it is written after the second
      // configure and before the compile, so a failed compile does not cost another recompile.
      EXPECT_EQ(ReadFile(layout_.stamp), *c.stamp ? c.stamp : Fingerprint()) << c.message;
    }
    EXPECT_EQ(Log().back(), std::string("ERROR: ") + c.message);
    EXPECT_THAT(Log(), Not(Contains("The quick rebuild failed: starting a clean build")));
  }
}

TEST_F(BuildStepTest, AFailureOverAnExistingBuildRetriesOnceInAnEmptyBuildFolder) {
  ASSERT_TRUE(RunStep());
  // Lies outside the out folder, so its absence later shows that the whole build folder was
  // emptied, not just the CMake output.
  WriteFile(request_.install_dir / "build" / "left over" / "file.o", "x");
  runs_.clear();
  failing_[Tool::kCompile] = {2};  // this build's compile, once
  ASSERT_TRUE(RunStep()) << Row().detail;
  // The first two commands are the quick rebuild, which skips the recompiler; the other four are
  // the retry, which has to do everything again as in a first build.
  EXPECT_THAT(Commands(), ElementsAre(ConfigureLine(), CompileLine(), ConfigureLine(), RecompileLine(), ConfigureLine(),
                                      CompileLine()));
  const std::vector<std::string> log = Log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "The quick rebuild failed: starting a clean build"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Previous build found: only what changed is rebuilt"), 1);
  EXPECT_FALSE(fs::exists(request_.install_dir / "build" / "left over"));
  EXPECT_EQ(Row().state, StepState::Done);
  EXPECT_FALSE(pipeline_.CleanRetry());
}

TEST_F(BuildStepTest, AFailureInTheCleanRetryIsFinal) {
  ASSERT_TRUE(RunStep());
  runs_.clear();
  // Compile 2 is the quick rebuild and 3 the retry. Number 4 would fail a second retry as well,
  // and the count of 6 runs (2 + 4) shows that none was started.
  failing_[Tool::kCompile] = {2, 3, 4};
  EXPECT_FALSE(RunStep());
  EXPECT_EQ(Row().state, StepState::Failed);
  EXPECT_EQ(Row().detail, "Building Orvane failed (see the log).");
  EXPECT_EQ(runs_.size(), 6u);
  const std::vector<std::string> log = Log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "The quick rebuild failed: starting a clean build"), 1);
  EXPECT_FALSE(pipeline_.CleanRetry());
}

// The pipeline catches what a step throws and words it; the next run must still have its one
// clean retry, not fail at its first tool failure as if it were inside the last run's retry.
TEST_F(BuildStepTest, AThrowInsideTheCleanRetryLeavesTheNextRunItsOwnRetry) {
  ASSERT_TRUE(RunStep());
  failing_[Tool::kCompile] = {2};   // this run's compile, over the existing build
  throwing_[Tool::kCompile] = {3};  // the retry's compile
  EXPECT_THROW(RunStep(), std::runtime_error);
  EXPECT_FALSE(pipeline_.CleanRetry());

  runs_.clear();
  failing_[Tool::kCompile] = {4};  // the next run's compile, over the build the retry configured
  ASSERT_TRUE(RunStep()) << Row().detail;
  // The quick rebuild skips the recompiler because the retry that threw had already written its
  // code and stamp before its compile began.
  EXPECT_THAT(Commands(), ElementsAre(ConfigureLine(), CompileLine(), ConfigureLine(), RecompileLine(), ConfigureLine(),
                                      CompileLine()));
  const std::vector<std::string> log = Log();
  // One from the run that threw and one from this run, as the log keeps both.
  EXPECT_EQ(std::count(log.begin(), log.end(), "The quick rebuild failed: starting a clean build"), 2);
}

TEST_F(BuildStepTest, ACancelEndsTheStepWithoutAMessageOrARetry) {
  ASSERT_TRUE(RunStep());
  runs_.clear();
  cancel_compile_ = true;
  EXPECT_FALSE(RunStep());
  // On a cancel the step sets no final state of its own and leaves the row as it was.
  EXPECT_EQ(Row().state, StepState::Running);
  EXPECT_EQ(Row().detail, "Configuring...");  // the compile had not reported yet
  EXPECT_EQ(pipeline_.CopyError(), "");
  EXPECT_THAT(Commands(), ElementsAre(ConfigureLine(), CompileLine()));
  // Searching backwards from position 0 can match only at the start of the line, so this is a
  // prefix check.
  for (const std::string& line : Log()) EXPECT_EQ(line.rfind("ERROR: ", 0), std::string::npos) << line;
  EXPECT_TRUE(fs::exists(layout_.out / "build.ninja"));  // nothing deleted

  // The cancel request still stands: the next call stops after preparing, before any tool runs.
  runs_.clear();
  EXPECT_FALSE(RunStep());
  EXPECT_TRUE(runs_.empty());
  EXPECT_EQ(Row().state, StepState::Running);
}

// The retry starts only from an empty build folder: a build.ninja still there after a removal that
// reported no error (Windows keeps the name of a file held open with delete sharing) would make
// the retry a second quick rebuild over what failed.
TEST_F(BuildStepTest, ABuildFileThatOutlivesTheRemovalStopsTheRetry) {
  ASSERT_TRUE(RunStep());
  runs_.clear();
  failing_[Tool::kCompile] = {2};
  // Does the real removal and then puts build.ninja back with no error set, so the step can learn
  // of it only by looking at the folder. The content is read first because the removal takes it
  // away.
  remove_tree_ = [this](const fs::path& folder, std::error_code& error) {
    const std::string kept = ReadFile(layout_.out / "build.ninja");
    fs::remove_all(folder, error);
    WriteFile(layout_.out / "build.ninja", kept);
  };
  EXPECT_FALSE(RunStep());
  EXPECT_EQ(Row().state, StepState::Failed);
  EXPECT_EQ(Row().detail, "Some build files in " + PathToUtf8(layout_.build) +
                              " are still in use - most likely another Orvane build is still running. Wait a few "
                              "minutes (or restart your PC) and build again.");
  EXPECT_THAT(Commands(), ElementsAre(ConfigureLine(), CompileLine()));
  const std::vector<std::string> log = Log();
  // The line is logged before the removal is tried, so it appears even though no tool of the retry
  // ever starts.
  EXPECT_EQ(std::count(log.begin(), log.end(), "The quick rebuild failed: starting a clean build"), 1);
  EXPECT_FALSE(pipeline_.CleanRetry());
}

}  // namespace
}  // namespace launcher
