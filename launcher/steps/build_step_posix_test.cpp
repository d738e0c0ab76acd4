// The build step with the real tools: the stand-in tool archives unpacked into build-tools (their
// cmake, ninja and clang run the machine's own), a winsdk written by the stand-in xwin, a game
// folder, and a copy of the sample payload this build tree assembled. A real configure, a real
// recompile by the sample portgen and a real compile, then the rebuilds, the clean retry and a
// cancel, one after another over the same install folder.
//
// Native build only: under AddressSanitizer it is skipped (it proves the tools' part, not our
// memory use, and is the slowest test), and its suite name keeps it out of the threaded tests that
// ThreadSanitizer runs (cmake/OrvaneGTest.cmake).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "launcher/settings/folders.h"
#include "launcher/steps/project_layout.h"
#include "launcher/steps/recompiler_fingerprint.h"
#include "launcher/tools/sha256.h"
#include "payload-sample/tests/payload_fixture.h"
#include "testing/build_step_fixture.h"
#include "testing/build_step_runs.h"
#include "testing/processes_in_folder.h"
#include "testing/program_run.h"
#include "testing/temp_dir.h"
#include "testing/tool_archives.h"

#if defined(__SANITIZE_ADDRESS__)
#define ORVANE_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANE_UNDER_ASAN 1
#endif
#endif

namespace launcher {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

#ifdef ORVANE_UNDER_ASAN
constexpr bool kUnderAsan = true;
#else
constexpr bool kUnderAsan = false;
#endif

using Outcome = testing_support::BuildStepOutcome;
using Run = testing_support::BuildRun;

constexpr char kRetryLine[] = "The quick rebuild failed: starting a clean build";
constexpr char kSkipLine[] = "Game code unchanged since the last build: recompiler skipped";

// Ninja's record of what it built: output to the modification time it recorded, the last
// entry of each output winning, as Ninja reads it.
std::map<std::string, std::string> NinjaRecord(const fs::path& out) {
  std::map<std::string, std::string> record;
  std::istringstream lines(ReadFile(out / ".ninja_log"));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string start, end, mtime, output;
    if (line.starts_with("#") || !(fields >> start >> end >> mtime >> output)) continue;
    record[output] = mtime;
  }
  return record;
}

// The objects Ninja built between two of its records.
std::set<std::string> ObjectsRebuilt(const std::map<std::string, std::string>& before,
                                     const std::map<std::string, std::string>& after) {
  std::set<std::string> rebuilt;
  for (const auto& [output, mtime] : after) {
    const auto old = before.find(output);
    if (output.ends_with(".o") && (old == before.end() || old->second != mtime)) rebuilt.insert(output);
  }
  return rebuilt;
}

// Functions with loops, which keep the optimiser busy for about a second per 150 of them: a
// compile of this file is still running when the test cancels.
std::string SlowSource(int functions) {
  std::string source = "// Written by a test: slow to compile on purpose.\n";
  for (int i = 0; i < functions; ++i) {
    const std::string n = std::to_string(i);
    source += "int slow_" + n + "(int x) { int s = " + n + "; for (int k = 0; k < x; ++k) s = s * 31 + (k ^ " + n +
              ") % 7; return s; }\n";
  }
  return source;
}

bool CompilingSlowSource(const fs::path& install) {
  for (const auto& process : testing_support::ProcessesWorkingIn(install)) {
    if (process.command_line.find("slow_compile.cpp") != std::string::npos) return true;
  }
  return false;
}

class RealToolBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    if (kUnderAsan) GTEST_SKIP() << "the real build runs in the plain native build only";
    const fs::path tools = install_ / "build-tools";
    testing_support::UnpackToolArchives(testing_support::WriteToolArchives(temp_ / "archives"), tools, SystemTarPath());
    const testing_support::ProgramRun xwin = testing_support::RunCommandLine(
        testing_support::Quoted(tools / "xwin-0.10.0-x86_64-pc-windows-msvc" / "xwin.exe") +
        L" --accept-license --arch x86_64 --cache-dir " + testing_support::Quoted(tools / "xwin-cache") +
        L" splat --use-winsysroot-style --preserve-ms-arch-notation --disable-symlinks --output " +
        testing_support::Quoted(tools / "winsdk"));
    ASSERT_EQ(xwin.exit_code, 0) << xwin.Text();
    testing_support::WriteGameFiles(install_ / "game", 3 * 65536 + 1000);
    fs::copy(ExeFolder() / "payload", payload_, fs::copy_options::recursive);
    request_.install_dir = install_;
    request_.payload_dir = payload_;
  }

  Outcome Build(const std::function<bool()>& cancel_when = {}) const {
    return testing_support::RunBuildStep(request_, RealStepServices(), cancel_when);
  }

  fs::path Project() const { return payload_ / "project" / "rf2"; }
  ProjectLayout Layout() const { return ProjectLayout(request_, BuiltInToolTable()); }
  std::string Fingerprint() const {
    const ProjectLayout layout = Layout();
    return RecompilerFingerprint(layout.game_dir, layout.build_sdk, layout.proj, Sha256File);
  }

  TempDir temp_;
  fs::path install_ = temp_ / "install";
  fs::path payload_ = temp_ / "payload";
  BuildRequest request_;
};

TEST_F(RealToolBuild, BuildsRebuildsWhatChangedRetriesCleanAndResumesACancelledCompile) {
  const ProjectLayout layout = Layout();

  // A first build: configure, recompile, configure, compile, and a game that runs.
  const Outcome first = Build();
  ASSERT_TRUE(first.built) << first.Text();
  EXPECT_THAT(first.Runs(), ElementsAre(Run::kConfigure, Run::kRecompile, Run::kConfigure, Run::kCompile));
  EXPECT_FALSE(first.Logged("Previous build found: only what changed is rebuilt"));
  EXPECT_THAT(first.log, Contains(HasSubstr("Recompiling the game code (portgen)")));
  EXPECT_EQ(ReadFile(layout.stamp), Fingerprint());
  const testing_support::ProgramRun game =
      testing_support::RunCommandLine(testing_support::Quoted(layout.out / "rf2.exe") + L" --exit-after=0", install_);
  EXPECT_EQ(game.exit_code, 0) << game.Text();

  // Nothing changed: the recompiler is skipped, configure runs once and Ninja has nothing to do.
  const auto record_built = NinjaRecord(layout.out);
  const Outcome unchanged = Build();
  ASSERT_TRUE(unchanged.built) << unchanged.Text();
  EXPECT_THAT(unchanged.Runs(), ElementsAre(Run::kConfigure, Run::kCompile));
  EXPECT_TRUE(unchanged.Logged(kSkipLine));
  EXPECT_TRUE(unchanged.Logged("Project files updated: 0, SDK files updated: 0"));
  EXPECT_TRUE(unchanged.Logged("ninja: no work to do.")) << unchanged.Text();
  EXPECT_EQ(NinjaRecord(layout.out), record_built);

  // A changed rf2.toml: the recompiler runs again and Ninja compiles only the generated sources
  // whose bytes changed.
  const auto generated_before = payload_testing::FilesUnder(layout.generated);
  const std::string toml = ReadFile(Project() / "rf2.toml");
  WriteFile(Project() / "rf2.toml", "[game]\ntitle = \"Ravenfall II, changed by a test\"\n");
  const Outcome retitled = Build();
  ASSERT_TRUE(retitled.built) << retitled.Text();
  EXPECT_THAT(retitled.Runs(), ElementsAre(Run::kConfigure, Run::kRecompile, Run::kConfigure, Run::kCompile));
  const auto generated_after = payload_testing::FilesUnder(layout.generated);
  std::set<std::string> changed_objects;
  std::size_t unchanged_files = 0;
  for (const auto& [name, bytes] : generated_before) {
    const auto now = generated_after.find(name);
    if (now != generated_after.end() && now->second == bytes) {
      ++unchanged_files;
    } else if (name.ends_with(".cpp")) {
      changed_objects.insert("CMakeFiles/rf2.dir/generated/" + name + ".o");
    }
  }
  EXPECT_THAT(changed_objects, Not(IsEmpty()));
  EXPECT_GT(unchanged_files, 0u);
  EXPECT_TRUE(retitled.Logged("Recompiled files unchanged: " + std::to_string(unchanged_files) + " of " +
                              std::to_string(generated_before.size())))
      << retitled.Text();
  EXPECT_EQ(ObjectsRebuilt(record_built, NinjaRecord(layout.out)), changed_objects);

  // A compile failure over the existing build: one clean retry, which fails the same way.
  const std::string options = ReadFile(Project() / "src" / "game_options.cpp");
  WriteFile(Project() / "src" / "game_options.cpp", options + "\n#error broken by a test\n");
  const Outcome broken = Build();
  EXPECT_FALSE(broken.built);
  EXPECT_EQ(broken.row.state, StepState::Failed);
  EXPECT_EQ(broken.row.detail, "Building Orvane failed (see the log).");
  EXPECT_EQ(broken.Count(kRetryLine), 1u) << broken.Text();
  EXPECT_THAT(broken.Runs(), ElementsAre(Run::kConfigure, Run::kCompile, Run::kConfigure, Run::kRecompile,
                                         Run::kConfigure, Run::kCompile));

  // Cancelled while the compiler works on a slow source: the recompile before it ran (the old
  // title is back), so its stamp stands, and the cancel is no failure.
  WriteFile(Project() / "src" / "game_options.cpp", options);
  WriteFile(Project() / "rf2.toml", toml);
  WriteFile(Project() / "src" / "slow_compile.cpp", SlowSource(450));
  const Outcome cancelled = Build([&] { return CompilingSlowSource(install_); });
  EXPECT_FALSE(cancelled.built);
  EXPECT_EQ(cancelled.row.state, StepState::Running);
  EXPECT_FALSE(cancelled.Logged(kRetryLine));
  for (const std::string& line : cancelled.log) EXPECT_FALSE(line.starts_with("ERROR: ")) << line;
  EXPECT_THAT(cancelled.Runs(), ElementsAre(Run::kConfigure, Run::kRecompile, Run::kConfigure, Run::kCompile));
  EXPECT_EQ(ReadFile(layout.stamp), Fingerprint());

  // The next build trusts that stamp and compiles.
  fs::remove(Project() / "src" / "slow_compile.cpp");
  const Outcome resumed = Build();
  ASSERT_TRUE(resumed.built) << resumed.Text();
  EXPECT_TRUE(resumed.Logged(kSkipLine));
  EXPECT_THAT(resumed.Runs(), ElementsAre(Run::kConfigure, Run::kCompile));
  EXPECT_TRUE(fs::is_regular_file(layout.out / "rf2.exe"));
}

// Ninja starts every job in a process group of its own, so a kill of CMake's group alone would end
// CMake and Ninja while the compilers they started went on to the end of their files.
TEST_F(RealToolBuild, ACancelDuringTheCompileLeavesNoToolRunning) {
  WriteFile(Project() / "src" / "slow_compile.cpp", SlowSource(1500));
  const Outcome cancelled = Build([&] { return CompilingSlowSource(install_); });
  EXPECT_FALSE(cancelled.built);
  EXPECT_THAT(cancelled.Runs(), ElementsAre(Run::kConfigure, Run::kRecompile, Run::kConfigure, Run::kCompile));
  // A kill takes effect asynchronously: two seconds are plenty for that, and far less than the
  // compile of the slow source would still take.
  for (const auto& process : testing_support::ProcessesLeftIn(install_, std::chrono::seconds(2))) {
    ADD_FAILURE() << "left running: " << process.pid << " " << process.command_line;
  }
  testing_support::ProcessesLeftIn(install_, std::chrono::seconds(120));  // before the install folder goes
}

}  // namespace
}  // namespace launcher
