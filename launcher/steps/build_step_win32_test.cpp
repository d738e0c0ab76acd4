// The build step under Wine, where no Windows CMake, Ninja or clang can run: the preparation works
// for real over the cross-built sample payload, and the tool is the stand-in cmake.exe where the
// CMake archive puts it. It records the command lines it is given and leaves what the real tools
// would, with the cross-built sample game as out/rf2.exe. The real tools run in
// build_step_posix_test.cpp.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "launcher/platform/physical_memory.h"
#include "launcher/platform/utf8.h"
#include "launcher/settings/folders.h"
#include "launcher/steps/build_commands.h"
#include "launcher/steps/job_count.h"
#include "launcher/steps/project_layout.h"
#include "launcher/steps/recompiler_fingerprint.h"
#include "launcher/tools/sha256.h"
#include "testing/build_step_fixture.h"
#include "testing/build_step_runs.h"
#include "testing/busy_file_budget.h"
#include "testing/processes.h"
#include "testing/standin_control.h"
#include "testing/temp_dir.h"
#include "testing/tool_archives.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::ElementsAre;
using testing_support::BuildStepOutcome;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

constexpr char kRetryLine[] = "The quick rebuild failed: starting a clean build";

std::string Utf8(const std::wstring& wide) { return Utf16ToUtf8(std::u16string(wide.begin(), wide.end())); }

class StandinToolBuild : public ::testing::Test {
 protected:
  StandinToolBuild()
      : request_(testing_support::PrepareInstall(temp_ / "install", temp_ / "payload")),
        layout_(request_, BuiltInToolTable()) {
    fs::copy(ExeFolder() / "payload", request_.payload_dir, fs::copy_options::recursive);
    fs::create_directories(layout_.cmake.parent_path());
    fs::copy_file(testing_support::StandinProgram("cmake.exe"), layout_.cmake);
    Control({});
  }

  // The stand-in's control file, beside it: the tool sees only the build environment.
  void Control(std::map<std::string, std::string> values) const {
    values["cmake.game"] = PathToUtf8(SampleGame());
    values["cmake.log-dir"] = PathToUtf8(temp_.path());  // outside the build folder a retry deletes
    testing_support::WriteControlBeside(layout_.cmake, values);
  }

  BuildStepOutcome Build(const std::function<bool()>& cancel_when = {}) const {
    return testing_support::RunBuildStep(request_, RealStepServices(), cancel_when);
  }

  // The command lines the stand-in was started with since the last call, as it recorded them.
  std::vector<std::string> NewCommandLines() {
    std::istringstream text(ReadFile(temp_ / "cmake-standin.log"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    std::vector<std::string> fresh(lines.begin() + static_cast<std::ptrdiff_t>(seen_), lines.end());
    seen_ = lines.size();
    return fresh;
  }

  std::string Configure() const { return Utf8(ConfigureCommand(layout_)); }
  std::string Recompile() const { return Utf8(RecompileCommand(layout_)); }
  std::string Compile() const {
    return Utf8(CompileCommand(layout_, JobCount(std::thread::hardware_concurrency(), PhysicalMemoryBytes())));
  }
  static fs::path SampleGame() { return ExeFolder() / "sample-game" / "rf2.exe"; }

  TempDir temp_;
  BuildRequest request_;
  ProjectLayout layout_;
  std::size_t seen_ = 0;
};

TEST_F(StandinToolBuild, PreparesForRealAndStartsTheToolWithTheThreeCommandLines) {
  const BuildStepOutcome first = Build();
  ASSERT_TRUE(first.built) << first.Text();
  EXPECT_THAT(NewCommandLines(), ElementsAre(Configure(), Recompile(), Configure(), Compile()));
  EXPECT_EQ(ReadFile(layout_.out / "rf2.exe"), ReadFile(SampleGame()));
  EXPECT_EQ(ReadFile(layout_.stamp),
            RecompilerFingerprint(layout_.game_dir, layout_.build_sdk, layout_.proj, Sha256File));
  EXPECT_EQ(ReadFile(layout_.proj / "rf2_manifest.toml").find("\"../../game"), std::string::npos);
  EXPECT_THAT(first.log, Contains(testing::StartsWith("Building with ")));
  EXPECT_THAT(first.log, Contains(testing::EndsWith("Linking CXX executable rf2.exe")));

  const BuildStepOutcome second = Build();
  ASSERT_TRUE(second.built) << second.Text();
  EXPECT_THAT(NewCommandLines(), ElementsAre(Configure(), Compile())) << second.Text();
  EXPECT_TRUE(second.Logged("Game code unchanged since the last build: recompiler skipped"));
  EXPECT_TRUE(second.Logged("Project files updated: 0, SDK files updated: 0"));
}

TEST_F(StandinToolBuild, AFailedCompileOverABuildIsRetriedOnceFromNothing) {
  ASSERT_TRUE(Build().built);
  NewCommandLines();
  Control({{"cmake.fail-once", "compile"}});
  const BuildStepOutcome retried = Build();
  ASSERT_TRUE(retried.built) << retried.Text();
  EXPECT_EQ(retried.Count(kRetryLine), 1u);
  EXPECT_THAT(NewCommandLines(), ElementsAre(Configure(), Compile(), Configure(), Recompile(), Configure(), Compile()));
}

// Windows does not delete a file another program holds open: the retry cannot start afresh. (The
// removal waits for the file only briefly here; the held file tests show the wait itself.)
TEST_F(StandinToolBuild, ABuildFileHeldOpenStopsTheRetry) {
  const testing_support::ScopedBusyFileBudget brief_wait(std::chrono::milliseconds(100));
  ASSERT_TRUE(Build().built);
  WriteFile(layout_.out / "held.txt", "held by another program");
  std::ifstream held(layout_.out / "held.txt");
  ASSERT_TRUE(held.is_open());
  Control({{"cmake.fail", "compile"}});
  const BuildStepOutcome stopped = Build();
  EXPECT_FALSE(stopped.built);
  EXPECT_EQ(stopped.row.state, StepState::Failed);
  EXPECT_EQ(stopped.row.detail, "Some build files in " + PathToUtf8(layout_.build) +
                                    " are still in use - most likely another Orvane build is still running. Wait a "
                                    "few minutes (or restart your PC) and build again.");
  EXPECT_EQ(stopped.Count(kRetryLine), 1u);
}

// The job object ends the tool; the next build finds the stamp of the recompile before the cancel.
TEST_F(StandinToolBuild, ACancelDuringTheCompileEndsTheToolAndTheNextBuildResumes) {
  const fs::path go = temp_ / "go";
  fs::path waiting = go;
  waiting += ".waiting";
  Control({{"cmake.wait", PathToUtf8(go)}});
  const BuildStepOutcome cancelled = Build([&] {
    const std::string text = ReadFile(waiting);
    return !text.empty() && text.back() == '\n';
  });
  EXPECT_FALSE(cancelled.built);
  EXPECT_EQ(cancelled.row.state, StepState::Running);
  EXPECT_EQ(cancelled.row.detail.rfind("Compiling: step 1 of ", 0), 0u) << cancelled.row.detail;
  for (const std::string& line : cancelled.log) EXPECT_EQ(line.rfind("ERROR: ", 0), std::string::npos) << line;
  EXPECT_TRUE(testing_support::EndsAfterKill(std::stol(ReadFile(waiting))));

  Control({});
  NewCommandLines();
  const BuildStepOutcome resumed = Build();
  ASSERT_TRUE(resumed.built) << resumed.Text();
  EXPECT_TRUE(resumed.Logged("Game code unchanged since the last build: recompiler skipped"));
  EXPECT_THAT(NewCommandLines(), ElementsAre(Configure(), Compile()));
}

}  // namespace
}  // namespace launcher
