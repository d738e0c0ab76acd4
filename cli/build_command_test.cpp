// orvane-cli build: its command line, the lines it prints, and a run of the real program. The
// run has a reader thread next to the calling one, hence "Concurrent" in that suite's name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "cli/build_options.h"
#include "cli/build_printer.h"
#include "launcher/pipeline/install_folder_lock.h"
#include "launcher/platform/utf8.h"
#include "launcher/settings/folders.h"
#include "launcher/tools/process.h"
#include "testing/cli_runner.h"
#include "testing/processes.h"
#include "testing/program_run.h"
#include "testing/temp_dir.h"
#include "testing/wait_until.h"
#include "testing/whole_build.h"

namespace cli {
namespace {

using testing::ElementsAre;
using testing_support::TempDir;

TEST(BuildOptions, RequireAnInstallFolderAndTheItemsUnlessRebuilding) {
  struct Case {
    Arguments args;
    const char* problem;  // nullptr: accepted
  };
  // Rows are picked by index further down: cases[1] is the rebuild with --play and cases[2] the
  // one with two --dlc and a --payload. A new row belongs after those, or the later checks read
  // the wrong command line.
  const Case cases[] = {
      {{"--install", "i", "--game", "g.iso", "--title-update", "tu"}, nullptr},
      {{"--install", "i", "--rebuild", "--play"}, nullptr},
      {{"--install", "i", "--game", "g", "--title-update", "t", "--dlc", "a", "--dlc", "b", "--payload", "p"}, nullptr},
      {{"--game", "g", "--title-update", "t"}, "--install is required"},
      {{"--install", "i", "--game", "g"}, "--game and --title-update are required unless --rebuild is given"},
      {{"--install", "i", "--rebuild", "--game", "g"},
       "--rebuild builds from the install folder's own files; it takes no --game, --title-update or --dlc"},
      {{"--install", "i", "--install", "j", "--rebuild"}, "--install is given twice"},
      {{"--install"}, "--install needs a path"},
      {{"--install", "", "--rebuild"}, "the path after --install is empty or not valid UTF-8"},
      {{"--install", "i", "--rebuild", "--fast"}, "unknown option --fast"},
      // Tool command lines are split at double quotes, whatever the platform.
      {{"--install", "a\"b", "--rebuild"}, "--install a\"b: a folder name containing \" is not supported"},
  };
  // Each row starts with a fresh problem string, so a message left over from one row cannot
  // satisfy the next. For an accepted row the message is not looked at.
  for (const Case& c : cases) {
    std::string problem;
    const std::optional<BuildOptions> options = ParseBuildOptions(c.args, problem);
    EXPECT_EQ(options.has_value(), c.problem == nullptr) << ::testing::PrintToString(c.args);
    if (c.problem != nullptr) {
      EXPECT_EQ(problem, c.problem);
    }
  }
  std::string problem;
  const std::optional<BuildOptions> options = ParseBuildOptions(cases[2].args, problem);
  ASSERT_TRUE(options);
  // Relative paths are taken from the working folder as they are read: the steps run their tools
  // elsewhere.
  const std::filesystem::path here = std::filesystem::current_path();
  EXPECT_EQ(options->install, here / "i");
  // A repeated --dlc adds to the list in the order given.
  EXPECT_EQ(options->dlc, (std::vector<std::filesystem::path>{here / "a", here / "b"}));
  EXPECT_EQ(options->payload, here / "p");
  EXPECT_EQ(options->game, here / "g");
  EXPECT_FALSE(options->play);
  EXPECT_TRUE(ParseBuildOptions(cases[1].args, problem)->play);
  const std::optional<BuildOptions> tools = ParseBuildOptions({"--install", "i", "--rebuild", "--tools", "t"}, problem);
  ASSERT_TRUE(tools);
  EXPECT_EQ(tools->tools, here / "t");
  EXPECT_EQ(tools->tools_as_given, "t");
}

// Reads a whole stream back. The printer leaves the position at the end, and a stream open for
// update must be repositioned between writing and reading, hence the rewind. Entries keep their
// "\n", which is why the expected texts end in one; a line longer than the buffer would come back
// as several entries.
std::vector<std::string> Lines(std::FILE* file) {
  std::rewind(file);
  std::vector<std::string> lines;
  char buffer[512];
  while (std::fgets(buffer, sizeof(buffer), file) != nullptr) lines.emplace_back(buffer);
  return lines;
}

// The default progress of -1 lies outside 0 to 1, the range for which StatusText adds a
// percentage, so such a row shows none.
launcher::StepStatus Row(launcher::StepState state, const char* detail, float progress = -1.0f) {
  return {"Extract the game", state, detail, progress};
}

// A state is printed once when it changes; progress alone goes only to a terminal, as one line.
TEST(BuildPrinter, PrintsEachStateChangeOnceAndTheReasonWhenARowEndsWithOne) {
  std::FILE* out = std::tmpfile();
  std::FILE* status = std::tmpfile();
  ASSERT_TRUE(out && status);
  {
    // The block ends the printer's life before the streams are read and closed, since it holds
    // plain pointers to them.
    BuildPrinter printer(out, status, true);
    using S = launcher::StepState;
    // Rows start as Pending, so this first Running is a change and gives a step line. Index 1
    // prints as step 2.
    printer.RowChanged(1, Row(S::Running, ""));
    // The state is the same as before, so nothing goes to out and only the status line is written.
    // 0.125 times 100 is 12.5, and the cast to int cuts it to 12.
    printer.RowChanged(1, Row(S::Running, "1.0 / 8.0 GB", 0.125f));
    printer.LineLogged("Extracting game.iso");
    printer.RowChanged(1, Row(S::Running, "2.0 / 8.0 GB", 0.25f));
    // A Done row prints its state alone: its detail is dropped, unlike the reasons of the Skipped
    // and Failed rows below.
    printer.RowChanged(1, Row(S::Done, "8.0 / 8.0 GB", 1.0f));
    printer.RowChanged(2, {"Apply Title Update #2", S::Skipped, "Already applied.", 1.0f});
    printer.RowChanged(3, {"Add downloadable content", S::Failed, "Copying a failed: no space", -1.0f});
    printer.ClearStatus();
  }
  // ElementsAre wants exactly these lines in this order, so a step line printed twice or progress
  // text leaking into out would fail here.
  EXPECT_THAT(Lines(out), ElementsAre("step 2/6 Extract the game: Running\n", "Extracting game.iso\n",
                                      "step 2/6 Extract the game: Done\n",
                                      "step 3/6 Apply Title Update #2: Skipped - Already applied.\n",
                                      "step 4/6 Add downloadable content: Failed - Copying a failed: no space\n"));
  std::rewind(status);
  std::string shown(1024, '\0');
  shown.resize(std::fread(shown.data(), 1, shown.size(), status));
  EXPECT_NE(shown.find("\rExtract the game: 1.0 / 8.0 GB (12 %)"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\rExtract the game: 2.0 / 8.0 GB (25 %)"), std::string::npos) << shown;
  std::fclose(out);
  std::fclose(status);
}

TEST(BuildPrinter, NoProgressLineOutsideATerminal) {
  std::FILE* out = std::tmpfile();
  std::FILE* status = std::tmpfile();
  ASSERT_TRUE(out && status);
  {
    BuildPrinter printer(out, status, false);
    printer.RowChanged(0, Row(launcher::StepState::Running, "Downloading LLVM: 3 / 300 MB", 0.01f));
  }
  EXPECT_EQ(Lines(out).size(), 1u);
  EXPECT_TRUE(Lines(status).empty());
  std::fclose(out);
  std::fclose(status);
}

TEST(ConcurrentBuildCommand, ARunThatStopsEndsWithItsErrorAndExitCodeOne) {
  TempDir temp;
  testing_support::WriteFile(temp / "install" / "build-tools" / "toolchain-v1.ok", "ok\n");  // nothing to download
  // With rf2.exe there the rebuild is accepted. There is no game folder, so with the download
  // skipped the run gets as far as step 2 and stops there.
  testing_support::WriteFile(temp / "install" / "rf2.exe", "built earlier");
  const std::string install = launcher::PathToUtf8(temp / "install");
  const testing_support::CliRun run = testing_support::RunCli({"build", "--install", install, "--rebuild"});
  EXPECT_EQ(run.exit_code, 1);
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines.front(), "Orvane launcher build log");
  // A superset match, because the log lines in between are not fixed here; it does not check the
  // order.
  EXPECT_THAT(run.lines,
              testing::IsSupersetOf({std::string("step 1/6 Download the build tools: Running"),
                                     std::string("step 1/6 Download the build tools: Skipped - Already downloaded."),
                                     std::string("step 2/6 Extract the game: Running")}));
  EXPECT_EQ(run.lines.back(), "The game files in " + launcher::PathToUtf8(temp / "install" / "game") +
                                  " are missing. Add your game files again and build.");
  EXPECT_TRUE(std::filesystem::exists(temp / "install" / "Orvane-build.log"));
}

TEST(ConcurrentBuildCommand, AnItemOfTheWrongKindStopsBeforeAnythingIsBuilt) {
  TempDir temp;
  testing_support::WriteFile(temp / "notes.txt", "hello");
  const std::string install = launcher::PathToUtf8(temp / "install");
  const std::string notes = launcher::PathToUtf8(temp / "notes.txt");
  // One text file is passed for both items. The single line of output, without the log's heading
  // or a step, shows that the items are checked before the build starts; the install folder must
  // not even have been created.
  const testing_support::CliRun run =
      testing_support::RunCli({"build", "--install", install, "--game", notes, "--title-update", notes});
  EXPECT_EQ(run.exit_code, 1);
  ASSERT_EQ(run.lines.size(), 1u);
  EXPECT_THAT(run.lines[0], testing::StartsWith("\"notes.txt\" is not a Ravenfall II file."));
  EXPECT_FALSE(std::filesystem::exists(temp / "install"));
}

// A rebuild rebuilds what is installed; with nothing there it would only download the tools.
TEST(ConcurrentBuildCommand, ARebuildWithNothingInstalledStopsBeforeAnything) {
  TempDir temp;
  const std::string install = launcher::PathToUtf8(temp / "empty");
  const testing_support::CliRun run = testing_support::RunCli({"build", "--install", install, "--rebuild"});
  EXPECT_EQ(run.exit_code, 1);
  // This is the whole output, with no log heading and no step, and the refusal must not leave a
  // new folder behind.
  EXPECT_THAT(run.lines, ElementsAre("Nothing is installed in " + install +
                                     ". Run a build with --game and --title-update first."));
  EXPECT_FALSE(std::filesystem::exists(temp / "empty"));
}

// An antivirus took rf2.exe, the install record and the game files are there: --rebuild is how a
// script puts it back, so the build runs (the whole rebuild is in whole_build_posix_test.cpp).
TEST(ConcurrentBuildCommand, ARebuildRunsWhenOnlyTheExecutableIsMissing) {
  TempDir temp;
  const std::filesystem::path install = temp / "install";
  testing_support::WriteFile(install / "build-tools" / "toolchain-v1.ok", "ok\n");
  testing_support::WriteFile(install / "Orvane-install.ini", "version=1.1.0\n");
  // Together with the install record, these names are enough for the rebuild to be accepted; one
  // letter of content will do for that.
  for (const char* name : {".orvane-extracted", "default.xex", "default.xexp"}) {
    testing_support::WriteFile(install / "game" / name, "x");
  }
  const testing_support::CliRun run =
      testing_support::RunCli({"build", "--install", launcher::PathToUtf8(install), "--rebuild"});
  // The exit code is not checked. What counts is that the run gets past the check for an installed
  // game and reaches step 2, not how far it goes with such files.
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines.front(), "Orvane launcher build log");
  EXPECT_THAT(run.lines, testing::Contains("step 1/6 Download the build tools: Skipped - Already downloaded."));
  EXPECT_THAT(run.lines, testing::Contains("step 2/6 Extract the game: Running"));
}

TEST(ConcurrentBuildCommand, AToolTableThatIsNoRegularFileIsAUsageError) {
  TempDir temp;
  // A folder does exist under this name, so the refusal is about its kind and not about a missing
  // file.
  std::filesystem::create_directories(temp / "tools");
  const std::string tools = launcher::PathToUtf8(temp / "tools");
  const testing_support::CliRun run = testing_support::RunCli(
      {"build", "--install", launcher::PathToUtf8(temp / "install"), "--rebuild", "--tools", tools});
  // A bad --tools file counts as a wrong command line, exit code 2 followed by the usage, where a
  // build that is refused or fails gives 1.
  EXPECT_EQ(run.exit_code, 2);
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines.front(), "orvane-cli build: --tools " + tools + ": not a regular file");
  EXPECT_EQ(run.lines[1], "usage:");
  EXPECT_FALSE(std::filesystem::exists(temp / "install"));
}

// Relative paths name what they name in the working folder of the command, although tar runs in
// another: the build tools are fetched and unpacked for real into the install folder given.
TEST(ConcurrentBuildCommand, RelativePathsAreTakenFromTheWorkingFolder) {
  TempDir temp;
  const testing_support::WholeBuildInputs inputs(temp / "inputs");
  // No toolchain-v1.ok is written here, so step 1 has real work to do and must end as Done, not as
  // Skipped.
  testing_support::WriteFile(temp / "inputs" / "install" / "rf2.exe", "built earlier");
  std::wstring command = testing_support::Quoted(testing_support::CliPath("orvane-cli-fixtures"));
  for (const char* argument : {"build", "--tools", "tools.txt", "--install", "install", "--rebuild"}) {
    command += L" " + testing_support::Quoted(argument);
  }
  // The second argument is the child's working folder; tools.txt and install on its command line
  // are relative to it.
  const testing_support::ProgramRun run = testing_support::RunCommandLine(command, temp / "inputs");
  const std::filesystem::path install = temp / "inputs" / "install";
  // There are no game files, so exit code 1 is the expected end even though the download succeeds.
  EXPECT_EQ(run.exit_code, 1) << run.Text();
  EXPECT_THAT(run.lines, testing::Contains("Install folder: " + launcher::PathToUtf8(install)));
  EXPECT_THAT(run.lines, testing::Contains("step 1/6 Download the build tools: Done")) << run.Text();
  EXPECT_TRUE(std::filesystem::exists(install / "build-tools" / "toolchain-v1.ok"));
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines.back(), "The game files in " + launcher::PathToUtf8(install / "game") +
                                  " are missing. Add your game files again and build.");
}

// Another process builds in the folder (the test child, holding the folder's lock as a build does):
// orvane-cli says so and exits 1 without a step or a line in that build's log. Once the holder is
// killed the system has let go of its lock, and the next orvane-cli builds.
TEST(ConcurrentBuildCommand, AFolderAnotherProcessBuildsInIsRefusedUntilThatProcessHasEnded) {
  TempDir temp;
  const std::filesystem::path install = temp / "install";
  testing_support::WriteFile(install / "build-tools" / "toolchain-v1.ok", "ok\n");
  testing_support::WriteFile(install / "Orvane-install.ini", "version=1.1.0\n");
  testing_support::WriteFile(install / "rf2.exe", "installed earlier");  // a rebuild needs a game
  testing_support::WriteFile(install / "Orvane-build.log", "the other build's log\n");
  // Both flags cross threads: the callbacks given to RunProcess write locked and read kill, while
  // the test thread does the opposite.
  std::atomic<bool> locked{false};
  std::atomic<bool> kill{false};
  // RunProcess returns only when the child has ended, so it gets a thread of its own. Once set,
  // locked stays set whatever the child prints next; the last callback returning true makes
  // RunProcess end the child.
  std::thread holder([&] {
    launcher::RunProcess(
        testing_support::TestChildCommand(L"lock \"" + install.wstring() + L"\""), {}, {},
        [&](const std::string& line) { locked = locked || line == "locked"; }, [&] { return kill.load(); });
  });
  const bool held = testing_support::WaitUntil([&] { return locked.load(); });
  // If the lock was never reported, this run is left out, but the holder is still stopped and
  // joined below.
  const testing_support::CliRun refused =
      held ? testing_support::RunCli({"build", "--install", launcher::PathToUtf8(install), "--rebuild"})
           : testing_support::CliRun{};
  // The holder must be told to stop and be joined before an ASSERT can leave the test: destroying
  // a std::thread that is still joinable terminates the whole program.
  kill = true;
  holder.join();
  ASSERT_TRUE(held);

  EXPECT_EQ(refused.exit_code, 1);
  ASSERT_FALSE(refused.lines.empty());
  EXPECT_EQ(refused.lines.back(), launcher::kFolderInUseText);
  // rfind with position 0 matches only at the start of the line, so npos means that this is no
  // step line.
  for (const std::string& line : refused.lines) EXPECT_EQ(line.rfind("step ", 0), std::string::npos) << line;
  EXPECT_EQ(testing_support::ReadFile(install / "Orvane-build.log"), "the other build's log\n");

  const testing_support::CliRun after =
      testing_support::RunCli({"build", "--install", launcher::PathToUtf8(install), "--rebuild"});
  EXPECT_THAT(after.lines, testing::Contains("step 1/6 Download the build tools: Running"));
  EXPECT_NE(testing_support::ReadFile(install / "Orvane-build.log"), "the other build's log\n");
}

}  // namespace
}  // namespace cli
