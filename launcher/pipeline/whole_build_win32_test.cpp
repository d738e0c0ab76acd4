// A whole build under Wine with names beyond ASCII, as players' folders have them (C:\Users\Jürgen,
// D:\Spiele, C:\Users\ユーザー): the launcher, the player's files and the install folder all sit in
// folders named with letters of several scripts, none of which the ANSI code page holds (1252
// here), so any narrow path on the way would show. orvane-cli-fixtures builds through the stand-in
// tools of the Windows tests (tar.exe, cmake.exe, xwin.exe from the loopback server); the real
// tools build natively in whole_build_posix_test.cpp. The loopback server is a thread of the test,
// hence "Concurrent". The paths it used go to standard output.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include <nlohmann/json.hpp>

#include "launcher/platform/utf8.h"
#include "launcher/settings/folders.h"
#include "launcher/settings/install_folder_names.h"
#include "launcher/settings/install_state.h"
#include "launcher/settings/settings.h"
#include "launcher/steps/marker_file.h"
#include "launcher/version.h"
#include "testing/cli_runner.h"
#include "testing/program_run.h"
#include "testing/temp_dir.h"
#include "testing/tool_archives.h"
#include "testing/whole_build.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::HasSubstr;
using testing_support::ReadFile;
using testing_support::TempDir;

fs::path Utf8Path(const char* text) { return PathFromUtf8(text).value(); }

const fs::path kInstallName = Utf8Path("Ravenfall \u00dc \u00f1 \u65e5\u672c \u03b5");
const fs::path kPlayerFolderName = Utf8Path("Spiele J\u00fcrgen \u30e6\u30fc\u30b6\u30fc");
const fs::path kGameName = Utf8Path("Ravenfall II \u00dc \u00f1 \u65e5\u672c \u03b5.iso");
const fs::path kLauncherFolderName = Utf8Path("Orvane \u00e9t\u00e9 \u4e2d\u6587");

// The program with these arguments (UTF-8), each in double quotes, as the launcher's runner starts
// its tools.
testing_support::ProgramRun RunProgram(const fs::path& program, const std::vector<std::string>& arguments) {
  std::wstring command = testing_support::Quoted(program);
  for (const std::string& argument : arguments) command += L" " + testing_support::Quoted(Utf8Path(argument.c_str()));
  return testing_support::RunCommandLine(command);
}

std::set<fs::path> NamesIn(const fs::path& folder) {
  std::set<fs::path> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

TEST(WholeBuildConcurrent, NamesBeyondAsciiInTheLaunchersTheGamesAndTheInstallFoldersPathsComeBackUnchanged) {
  TempDir temp;
  testing_support::WholeBuildInputs inputs(temp / kPlayerFolderName);
  const fs::path game = temp / kPlayerFolderName / kGameName;
  fs::rename(temp / kPlayerFolderName / "game.iso", game);
  std::vector<std::string> arguments = inputs.FirstBuild(temp / kInstallName);
  const auto game_argument = std::find(arguments.begin(), arguments.end(), "--game") + 1;
  ASSERT_LT(game_argument, arguments.end());
  *game_argument = PathToUtf8(game);
  arguments.insert(arguments.end(), {"--payload", PathToUtf8(ExeFolder() / "payload")});
  // The launcher too: its own path goes into the install record.
  const fs::path launcher_folder = temp / kLauncherFolderName;
  const fs::path launcher = launcher_folder / "orvane-cli-fixtures.exe";
  fs::create_directories(launcher_folder / "standins");
  fs::copy_file(testing_support::CliPath("orvane-cli-fixtures"), launcher);
  fs::copy_file(testing_support::StandinProgram("tar.exe"), launcher_folder / "standins" / "tar.exe");
  const fs::path install = temp / kInstallName;

  std::printf("launcher: %s\ngame: %s\ninstall folder: %s\n", PathToUtf8(launcher).c_str(), PathToUtf8(game).c_str(),
              PathToUtf8(install).c_str());
  const testing_support::ProgramRun built = RunProgram(launcher, arguments);
  ASSERT_EQ(built.exit_code, 0) << built.Text();
  ASSERT_FALSE(built.lines.empty());
  EXPECT_EQ(built.lines.back(), PathToUtf8(install / kGameExeName));

  // Nothing landed under a mangled twin of a name.
  EXPECT_EQ(NamesIn(temp.path()), (std::set<fs::path>{kPlayerFolderName, kInstallName, kLauncherFolderName}));
  const std::string log = ReadFile(install / kBuildLogName);
  for (const std::string& line :
       {"Install folder: " + PathToUtf8(install), "Extracting " + PathToUtf8(game),
        "Installed: " + PathToUtf8(install / kGameExeName) + " (Orvane " + LauncherVersion + ")"}) {
    EXPECT_THAT(log, HasSubstr(line + "\r\n"));
    EXPECT_THAT(built.lines, Contains(line));
  }
  for (const fs::path& marker :
       {install / kGameFolderName / kExtractedMarkerName, ToolsFolder(install) / kToolchainMarkerName,
        ToolsFolder(install) / "winsdk" / ".ok"}) {
    EXPECT_TRUE(MarkerExists(marker)) << PathToUtf8(marker);
  }
  EXPECT_EQ(ReadFile(install / kInstallRecordName),
            std::string("version=") + LauncherVersion + "\r\nlauncher=" + PathToUtf8(launcher) + "\r\n");
  EXPECT_EQ(ReadInstalledVersion(install), LauncherVersion);

  // launcher.ini keeps the folder the player chose, in a data folder with such a name as well.
  const fs::path settings_file = launcher_folder / "data" / kSettingsFileName;
  SaveSettingsTo(settings_file, LauncherSettings{install, true, true});
  EXPECT_EQ(ReadFile(settings_file).substr(0, 8 + PathToUtf8(install).size() + 2),
            "install=" + PathToUtf8(install) + "\r\n");
  EXPECT_EQ(LoadSettingsFrom(settings_file).install, install);

  // orvane-cli classify (which knows no fixture, so the game is not the supported release to it): the
  // name as it is, in the line and in the JSON it holds.
  const testing_support::ProgramRun classified = RunProgram(testing_support::CliPath(), {"classify", PathToUtf8(game)});
  EXPECT_EQ(classified.exit_code, 0);
  ASSERT_EQ(classified.lines.size(), 1u) << classified.Text();
  EXPECT_THAT(classified.lines[0], HasSubstr(PathToUtf8(kGameName)));
  const nlohmann::json verdict = nlohmann::json::parse(classified.lines[0]);
  EXPECT_EQ(verdict.at("/item/path"_json_pointer), PathToUtf8(game));
}

}  // namespace
}  // namespace launcher
