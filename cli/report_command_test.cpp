// orvane-cli report, run as a program on a fixture install folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "launcher/platform/utf8.h"
#include "launcher/settings/folders.h"
#include "launcher/tools/zip_names.h"
#include "testing/cli_runner.h"
#include "testing/report_fixture.h"
#include "testing/zip_entries.h"

namespace cli {
namespace {

using launcher::PathToUtf8;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing_support::CliRun;
using testing_support::ReportFixture;
using testing_support::RunCli;

// Checks the exit code and output first, then the names in the zip, then the text of its last two
// entries.
TEST(ReportCommand, WritesTheLaunchersReportOfTheInstallFolder) {
  const ReportFixture fixture;
  const std::string out = PathToUtf8(fixture.dir / "out" / "report.zip");
  const CliRun run = RunCli({"report", "--install", PathToUtf8(fixture.install), out});
  ASSERT_EQ(run.exit_code, 0) << run.Text();
  // On success the program prints the OUT argument as it was given and nothing else.
  EXPECT_EQ(run.lines, std::vector<std::string>{out});

  // launcher.ini is this user's own, where the launcher keeps it: this test's environment is the
  // program's.
  std::vector<std::string> names{"Orvane-build.log"};
  // The file may or may not exist for the user running the test, so the expected list follows what
  // is on disk.
  if (std::filesystem::exists(launcher::SettingsPath())) names.push_back("launcher.ini");
  names.push_back("Orvane-install.ini");
  // The condition compares before it decrements, so i takes the values 4, 3 and 2: three logs, the
  // highest index first. The fixture's logs 0 and 1 must not be in the zip.
  for (std::size_t i = 5; i-- > 2;) names.push_back("logs/" + fixture.session_logs[i]);
  names.push_back("steps.txt");
  names.push_back("system.txt");
  // Read by the launcher's own zip reader, while the entry contents below come from the test's
  // reader.
  const std::optional<std::vector<std::string>> read = launcher::ReadZipNames(fixture.dir / "out" / "report.zip");
  ASSERT_TRUE(read);
  // The order counts as well as the names, and the checks by position below depend on it:
  // steps.txt is second to last and system.txt last.
  EXPECT_THAT(*read, ElementsAreArray(names));
  std::string problem;
  const auto entries = testing_support::ReadZipEntries(fixture.dir / "out" / "report.zip", problem);
  ASSERT_TRUE(entries) << problem;
  // No build ran: the rows are those of a build about to start.
  EXPECT_THAT((*entries)[entries->size() - 2].bytes, HasSubstr("1. Download the build tools: Pending"));
  EXPECT_THAT(entries->back().bytes, HasSubstr("Processor: "));
}

// A missing install folder or an OUT that cannot be written exits with 1; arguments that RunReport
// refuses before any work exit with 2 and the usage.
TEST(ReportCommand, FailuresExitWithOneAndAWrongCommandLineWithTwo) {
  const ReportFixture fixture;
  const std::string install = PathToUtf8(fixture.install);
  // RunReport checks OUT before the install folder, so "r.zip" has to be acceptable for the run to
  // get as far as the missing folder.
  const CliRun missing = RunCli({"report", "--install", PathToUtf8(fixture.dir / "nowhere"), "r.zip"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.lines, std::vector<std::string>{"No install folder at " + PathToUtf8(fixture.dir / "nowhere")});

  // A regular file where OUT needs a folder. The name itself passes the command line check, so the
  // failure comes only when the zip is written, hence 1 and not 2.
  testing_support::WriteFile(fixture.dir / "file", "");
  const std::string blocked = PathToUtf8(fixture.dir / "file" / "r.zip");
  const CliRun unwritable = RunCli({"report", "--install", install, blocked});
  EXPECT_EQ(unwritable.exit_code, 1);
  ASSERT_EQ(unwritable.lines.size(), 1u) << unwritable.Text();
  // Only the start is compared; the reason after the colon is left open.
  EXPECT_THAT(unwritable.lines[0], testing::StartsWith("The problem report could not be saved to " + blocked + ": "));

  // The slash at the end is what makes this name a folder, although no such folder exists.
  const std::string new_folder = PathToUtf8(fixture.dir / "new") + "/";
  const struct {
    std::vector<std::string> arguments;
    std::string first_line;
  } wrong[] = {
      {{"report", "--install", install}, "orvane-cli report: OUT.zip is missing"},
      {{"report", "--install"}, "orvane-cli report: --install needs a path"},
      {{"report", install, "r.zip"}, "orvane-cli report: the install folder comes first, as --install DIR"},
      {{"report", "--install", install, "a", "b"}, "orvane-cli report: one OUT.zip only; b is one too many"},
      {{"report", "--install", "", "r.zip"}, "orvane-cli report: the path after --install is empty or not valid UTF-8"},
      {{"report", "--install", install, ""}, "orvane-cli report: OUT.zip is empty"},
      {{"report", "--install", install, new_folder},
       "orvane-cli report: OUT.zip " + new_folder + " names a folder, not a file"},
  };
  // The problem comes first and the usage after it. The count is asserted before the two lines are
  // indexed.
  for (const auto& c : wrong) {
    const CliRun run = RunCli(c.arguments);
    EXPECT_EQ(run.exit_code, 2) << c.first_line;
    ASSERT_GE(run.lines.size(), 2u) << c.first_line;
    EXPECT_EQ(run.lines[0], c.first_line);
    EXPECT_EQ(run.lines[1], "usage:");
  }
  // Refusing the name with the slash must not have created the folder either.
  EXPECT_FALSE(std::filesystem::exists(fixture.dir / "new"));
}

// "--help" after the command asks for the usage wherever it stands: no zip named "--help".
// A folder at OUT is refused as download refuses one, and left as it is.
TEST(ReportCommand, HelpIsNoFileNameAndAFolderIsNoPlaceForTheZip) {
  // The help words stand where OUT.zip belongs, so the argument count is right and only an earlier
  // look for help can keep them from being taken as a file name.
  const ReportFixture fixture;
  const std::string install = PathToUtf8(fixture.install);
  for (const char* help : {"--help", "-h"}) {
    std::filesystem::remove(help);  // a zip an earlier, wrong build of the command left
    const CliRun run = RunCli({"report", "--install", install, help});
    EXPECT_EQ(run.exit_code, 0);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines[0], "usage:");
    // A relative name, looked up in the directory the test runs in.
    EXPECT_FALSE(std::filesystem::exists(help));
  }
  std::filesystem::create_directories(fixture.dir / "taken.zip");
  const std::string taken = PathToUtf8(fixture.dir / "taken.zip");
  const CliRun refused = RunCli({"report", "--install", install, taken});
  EXPECT_EQ(refused.exit_code, 2);
  EXPECT_EQ(refused.Text(), taken + ": not a regular file\n");
  // Neither a zip nor a temporary file may have been put inside the folder.
  EXPECT_TRUE(std::filesystem::is_empty(fixture.dir / "taken.zip"));
}

}  // namespace
}  // namespace cli
