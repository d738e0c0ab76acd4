// A whole build killed (SIGKILL, so nothing of it cleans up) once in each of its six steps, and in
// the compile step also while CMake configures and while the compiler works, each time run again
// until the next kill, ends with the same install folder as a build that was never interrupted:
// same names, sizes and digests, the logs aside. After every kill no tool of the killed build is
// left running. orvane-cli-fixtures runs the whole chain: the toolchain from the loopback server,
// the fixture game's disc image, Title Update #2 and two DLC packs, the real CMake, Ninja and clang
// over the sample payload, and the install. It runs with the machine's tar and again with none, as
// under Proton, where the launcher unpacks the tools itself.
//
// Native build only (the real tools); skipped in the sanitizer builds (testing/sanitized.h).
#include <fcntl.h>
#include <sys/file.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "launcher/platform/unique_fd_posix.h"
#include "launcher/platform/utf8.h"
#include "testing/cli_runner.h"
#include "testing/folder_tree.h"
#include "testing/processes_in_folder.h"
#include "testing/sanitized.h"
#include "testing/spawned_process_posix.h"
#include "testing/standin_control.h"
#include "testing/temp_dir.h"
#include "testing/wait_until.h"
#include "testing/whole_build.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempDir;

constexpr char kInstallKillLine[] = "step 6/6 Finish the install: Running";

// The start of the line whose appearance triggers each kill, in the order the build prints them,
// and whether the kill is meant to land while a tool works.
struct KillPoint {
  const char* line;
  bool amid_a_tool;
};
const KillPoint kKillPoints[] = {
    {"step 1/6 Download the build tools: Running", false},
    {"Unpacking LLVM", false},  // bsdtar, or the launcher's own unpack, at work
    {"step 2/6 Extract the game: Running", false},
    {"step 3/6 Apply Title Update #2: Running", false},
    {"step 4/6 Add downloadable content: Running", false},
    {"step 5/6 Recompile and build Orvane: Running", false},
    {"-- Configuring done", true},  // CMake configuring (it generates next)
    {"Building with ", true},       // the compile starting
    {kInstallKillLine, false},
};

// Holds rf2.exe in the install folder as the running game does (its lock), so that the install
// step waits for the game to close: its copies take a few milliseconds, and a kill on the step's
// first line could otherwise come after the build had ended. The place holder the lock needs is
// replaced by the resumed install, and the ready file the killed step left by its next run.
launcher::UniqueFd HoldTheGame(const fs::path& install) {
  launcher::UniqueFd game(open((install / "rf2.exe").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0755));
  EXPECT_TRUE(game) << "rf2.exe could not be made";
  if (game) {
    EXPECT_EQ(flock(game.Get(), LOCK_EX), 0);
  }
  return game;
}

bool HasLineStartingWith(const std::string& text, const std::string& start) {
  for (std::size_t at = 0; (at = text.find(start, at)) != std::string::npos; at += start.size()) {
    if (at == 0 || text[at - 1] == '\n') return true;
  }
  return false;
}

// A file a tool was writing when it was killed. CMake writes the new bytes to the name, ".tmp" and
// five hexadecimal digits, then renames that over the file; such a copy stays behind after a kill
// (an empty CMakeCache.txt.tmp324af, seen once in a few runs) and is never read again. Clang
// writes its objects the same way, to the name, "-" and eight hexadecimal digits.
bool KilledToolsTemporaryCopy(const std::string& file) {
  static const std::regex pattern(".+(\\.tmp[0-9a-f]{5}|\\.o-[0-9a-f]{8})");
  return std::regex_match(file, pattern);
}

// Everything in the install folder but the logs: the build's own, the tools' records of what they
// ran when and how long it took (Ninja's log and its dependency database, CMake's configure log),
// and the game's session logs. (CMakeOutput.log and CMakeError.log are what CMake before 3.26
// wrote instead of its configure log.) And in CMake's build folder, what killed tools leave.
std::map<std::string, std::string> WithoutLogs(std::map<std::string, std::string> tree) {
  std::erase_if(tree, [](const auto& entry) {
    const fs::path name(entry.first);
    const std::string file = name.filename().string();
    return entry.first == "Orvane-build.log" || file == ".ninja_log" || file == ".ninja_deps" ||
           file == "CMakeConfigureLog.yaml" || file == "CMakeOutput.log" || file == "CMakeError.log" ||
           entry.first.starts_with("logs") || (entry.first.starts_with("build/out/") && KilledToolsTemporaryCopy(file));
  });
  return tree;
}

// The entries that differ between two trees, or that only one of them has, with both values.
std::vector<std::string> Differences(const std::map<std::string, std::string>& got,
                                     const std::map<std::string, std::string>& expected) {
  std::map<std::string, std::pair<std::string, std::string>> both;
  for (const auto& [name, value] : got) both[name].first = value;
  for (const auto& [name, value] : expected) both[name].second = value;
  std::vector<std::string> differences;
  for (const auto& [name, values] : both) {
    if (values.first != values.second) differences.push_back(name + ": " + values.first + " | " + values.second);
  }
  return differences;
}

// With the machine's tar, or with none.
class WholeBuildKillConcurrent : public ::testing::TestWithParam<bool> {};

TEST_P(WholeBuildKillConcurrent, KilledOnceInEveryStepAndResumedEndsAsAnUninterruptedBuild) {
  ORVANE_SKIP_WHEN_SANITIZED();
  TempDir temp;
  testing_support::StandinControl control(temp / "control.txt");
  if (!GetParam()) control.Set("system-tar", "none");
  testing_support::WholeBuildInputs inputs(temp / "inputs");
  // One place for both builds, so the paths CMake writes into its files are the same.
  const fs::path install = temp / "install";
  const testing_support::CliRun reference = testing_support::RunCli(inputs.FirstBuild(install), "orvane-cli-fixtures");
  ASSERT_EQ(reference.exit_code, 0) << reference.Text();
  const auto uninterrupted = WithoutLogs(testing_support::FolderTree(install));
  fs::remove_all(install);

  std::vector<std::string> arguments = inputs.FirstBuild(install);
  arguments.insert(arguments.begin(), testing_support::CliPath("orvane-cli-fixtures").string());
  int kills_amid_tools = 0;  // kills that found a tool of the build at work
  for (const KillPoint& point : kKillPoints) {
    SCOPED_TRACE(point.line);
    const fs::path output = temp / "killed.txt";
    launcher::UniqueFd game;
    if (std::string(point.line) == kInstallKillLine) game = HoldTheGame(install);
    testing_support::SpawnedProcess build(arguments, output);
    ASSERT_TRUE(testing_support::WaitUntil([&] { return HasLineStartingWith(ReadFile(output), point.line); },
                                           std::chrono::seconds(120)))
        << ReadFile(output);
    // The line is printed as the tool starts (or goes on), but on a busy machine we may look only
    // once it is done; a little longer finds it or the next tool at work. Without a tool there, the
    // kill lands where the build is.
    const bool tool_seen =
        testing_support::WaitUntil([&] { return !testing_support::ProcessesWorkingIn(install).empty(); },
                                   point.amid_a_tool ? std::chrono::milliseconds(2000) : std::chrono::milliseconds(0));
    if (tool_seen) ++kills_amid_tools;
    build.Kill();
    EXPECT_EQ(build.Wait(), 128 + 9);
    for (const auto& process : testing_support::ProcessesLeftIn(install, std::chrono::seconds(5))) {
      ADD_FAILURE() << "left running: " << process.pid << " " << process.command_line;
    }
  }
  EXPECT_GT(kills_amid_tools, 0) << "no kill came while a tool ran: the check of what is left proves nothing";
  const testing_support::CliRun resumed = testing_support::RunCli(inputs.FirstBuild(install), "orvane-cli-fixtures");
  ASSERT_EQ(resumed.exit_code, 0) << resumed.Text();
  EXPECT_THAT(Differences(WithoutLogs(testing_support::FolderTree(install)), uninterrupted), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Routes, WholeBuildKillConcurrent, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "WithTheSystemTar" : "WithoutATar";
                         });

}  // namespace
}  // namespace launcher
