// Steps 1 to 4 through the test-only orvane-cli-fixtures: the toolchain from the loopback server
// (bsdtar here, the stand-in tar.exe under Wine; or with no tar at all, as under Proton, unpacked
// by the launcher from real compressed archives), then the fixture game's disc image, Title Update
// #2 and two DLC packs from a folder, as a player's first build gets them; then a rebuild from
// what the first left. The build stops at step 5, which is what these tests leave to others. The
// server is a thread of its own, hence "Concurrent".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "launcher/content/dlc_table.h"
#include "launcher/content/game_folder.h"
#include "launcher/platform/utf8.h"
#include "launcher/tools/sha256.h"
#include "testing/cli_runner.h"
#include "testing/fixture_game.h"
#include "testing/folder_tree.h"
#include "testing/http_server.h"
#include "testing/sanitized.h"
#include "testing/standin_control.h"
#include "testing/temp_dir.h"
#include "testing/tool_archives.h"

namespace launcher {
namespace {

using testing::Contains;
using testing::IsSupersetOf;
using testing::StartsWith;
using testing_support::TempDir;
using testing_support::WriteFile;

std::string Entry(const std::string& bytes) {
  return std::to_string(bytes.size()) + " " + Sha256Hex(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

// With the platform's test tar, or with none.
class GameStepsEndToEndConcurrent : public ::testing::TestWithParam<bool> {};

TEST_P(GameStepsEndToEndConcurrent, AFirstBuildAndARebuildThroughTheContentSteps) {
  ORVANE_SKIP_WHEN_SANITIZED();
  TempDir temp;
  const bool system_tar = GetParam();
  testing_support::StandinControl control(temp / "control.txt");
  if (!system_tar) control.Set("system-tar", "none");
  const std::vector<testing_support::ToolArchive> archives =
      testing_support::WriteToolArchives(temp / "served", system_tar ? testing_support::DefaultToolArchiveFormat()
                                                                     : testing_support::ToolArchiveFormat::kCompressed);
  testing_support::HttpServer server;
  for (const testing_support::ToolArchive& archive : archives) {
    server.Serve("/tools/" + archive.file_name, archive.path);
  }
  testing_support::WriteToolTable(temp / "tools.txt", archives, server.Url("/tools"));
  testing_support::WriteFixtureDiscImage(temp / "game.iso");
  WriteFile(temp / "TU_2", testing_support::FixtureTitleUpdate());
  WriteFile(temp / "packs" / "mission.bin", testing_support::FixtureDlc(0));
  WriteFile(temp / "packs" / "alloy", testing_support::FixtureDlc(3));
  const std::filesystem::path install = temp / "install";
  const std::vector<std::string> common = {"build", "--tools", PathToUtf8(temp / "tools.txt"), "--install",
                                           PathToUtf8(install)};

  std::vector<std::string> first = common;
  for (const std::string& argument :
       {std::string("--game"), PathToUtf8(temp / "game.iso"), std::string("--title-update"), PathToUtf8(temp / "TU_2"),
        std::string("--dlc"), PathToUtf8(temp / "packs")}) {
    first.push_back(argument);
  }
  // What follows step 4 (the compile and the install) has tests of its own; here the build only has
  // to get past the content steps.
  const testing_support::CliRun built = testing_support::RunCli(first, "orvane-cli-fixtures");
  EXPECT_THAT(
      built.lines,
      IsSupersetOf(
          {std::string("step 1/6 Download the build tools: Done"), "Extracting " + PathToUtf8(temp / "game.iso"),
           std::string("step 2/6 Extract the game: Done"), std::string("Title Update #2: default.xexp extracted"),
           std::string("step 3/6 Apply Title Update #2: Done"), std::string("DLC added: Mission Mode"),
           std::string("DLC added: Alloy Vesk costume"), std::string("step 4/6 Add downloadable content: Done")}))
      << built.Text();
  EXPECT_THAT(built.lines, Contains("step 5/6 Recompile and build Orvane: Running"));
  EXPECT_EQ(std::count_if(built.lines.begin(), built.lines.end(),
                          [](const std::string& line) { return line.find("no tar.exe") != std::string::npos; }),
            system_tar ? 0 : 1)
      << built.Text();

  testing_support::WriteTreeAsFolder(testing_support::FixtureGameTree(), temp / "expected");
  std::map<std::string, std::string> expected = testing_support::FolderTree(temp / "expected");
  expected[".orvane-extracted"] = Entry(kExtractedMarkerText);
  expected["default.xexp"] = Entry(testing_support::FixturePatch());
  expected["dlc"] = "folder";
  expected["dlc/" + std::string(DlcTable[0].file_name)] = Entry(testing_support::FixtureDlc(0));
  expected["dlc/" + std::string(DlcTable[3].file_name)] = Entry(testing_support::FixtureDlc(3));
  EXPECT_EQ(testing_support::FolderTree(install / "game"), expected);

  // The home screen's rebuild: nothing of the player's but what the first build left.
  std::filesystem::remove_all(temp / "game.iso");
  std::vector<std::string> again = common;
  again.push_back("--rebuild");
  const testing_support::CliRun rebuilt = testing_support::RunCli(again, "orvane-cli-fixtures");
  EXPECT_THAT(rebuilt.lines,
              IsSupersetOf(std::vector<std::string>{"step 1/6 Download the build tools: Skipped - Already downloaded.",
                                                    "step 2/6 Extract the game: Skipped - Already extracted.",
                                                    "step 3/6 Apply Title Update #2: Skipped - Already applied.",
                                                    "step 4/6 Add downloadable content: Skipped - Kept as installed."}))
      << rebuilt.Text();
  EXPECT_EQ(testing_support::FolderTree(install / "game"), expected);
}

INSTANTIATE_TEST_SUITE_P(Routes, GameStepsEndToEndConcurrent, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "WithTheSystemTar" : "WithoutATar";
                         });

}  // namespace
}  // namespace launcher
