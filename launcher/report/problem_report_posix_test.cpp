#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <map>

#include "launcher/report/problem_report.h"
#include "launcher/steps/step_index.h"
#include "testing/program_run.h"
#include "testing/report_fixture.h"

namespace launcher {
namespace {

using testing_support::ReadFile;
using testing_support::ReportFixture;
using testing_support::WriteFile;

// Every file below `folder`, by its path relative to it with "/" between folders.
std::map<std::string, std::string> FilesBelow(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
    if (item.is_regular_file()) files[item.path().lexically_relative(folder).generic_string()] = ReadFile(item.path());
  }
  return files;
}

// The same libarchive that Windows' tar.exe is unpacks the report to exactly its entries, with
// the time the report was made.
TEST(ProblemReportPosix, BsdtarUnpacksTheReport) {
  const ReportFixture fixture;
  const ReportEnvironment environment = fixture.Environment();
  std::vector<StepStatus> rows(kStepCount);
  const std::vector<ReportEntry> entries = ReportEntries(environment, fixture.install, rows);
  std::tm local = environment.local_time();
  const std::filesystem::path file = fixture.dir / "report.zip";
  ASSERT_TRUE(WriteReport(entries, file, local).ok);

  const std::filesystem::path out = fixture.dir / "unpacked";
  std::filesystem::create_directories(out);
  const testing_support::ProgramRun run = testing_support::RunCommandLine(
      L"/usr/bin/bsdtar -xf " + testing_support::Quoted(file) + L" -C " + testing_support::Quoted(out));
  ASSERT_EQ(run.exit_code, 0) << run.Text();
  std::map<std::string, std::string> expected;
  for (const ReportEntry& entry : entries) expected[entry.name] = entry.bytes;
  EXPECT_EQ(FilesBelow(out), expected);
  local.tm_sec -= local.tm_sec % 2;  // zip times go in two-second steps
  const auto unpacked = std::chrono::file_clock::to_sys(std::filesystem::last_write_time(out / "steps.txt"));
  EXPECT_EQ(
      std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::system_clock::duration>(unpacked)),
      std::mktime(&local));
}

// A link in the install folder could lead anywhere among the player's files: none is followed.
TEST(ProblemReportPosix, LinksInTheInstallFolderAreNotFollowed) {
  const ReportFixture fixture;
  WriteFile(fixture.profile / "Documents" / "taxes.log", "the player's own");
  std::filesystem::remove(fixture.install / "Orvane-install.ini");
  std::filesystem::create_symlink(fixture.profile / "Documents" / "taxes.log", fixture.install / "Orvane-install.ini");
  std::filesystem::create_symlink(fixture.profile / "Documents" / "taxes.log",
                                  fixture.install / "logs" / "z-newest.log");
  const std::vector<ReportEntry> entries = ReportEntries(fixture.Environment(), fixture.install, {});
  for (const ReportEntry& entry : entries) {
    EXPECT_NE(entry.name, "Orvane-install.ini");
    EXPECT_NE(entry.name, "logs/z-newest.log");
    EXPECT_NE(entry.bytes, "the player's own") << entry.name;
  }
  EXPECT_EQ(entries.size(), 7u);  // the build log, launcher.ini, three session logs and the two texts
}

// Session logs whose names a zip cannot carry as they are (bytes that are not UTF-8, a backslash)
// stay out, and system.txt names them; the other newest logs go in as before.
TEST(ProblemReportPosix, LogsWhoseNamesAZipCannotHoldAreLeftOutAndNamed) {
  const ReportFixture fixture;
  for (const char* name : {"rf2-\xFF\xFE.log", "rf2\\old.log"}) WriteFile(fixture.install / "logs" / name, "odd\n");
  const std::vector<ReportEntry> entries = ReportEntries(fixture.Environment(), fixture.install, {});
  std::vector<std::string> names;
  for (const ReportEntry& entry : entries) names.push_back(entry.name);
  EXPECT_THAT(names, testing::ElementsAre("Orvane-build.log", "launcher.ini", "Orvane-install.ini",
                                          "logs/" + fixture.session_logs[4], "steps.txt", "system.txt"));
  for (const char* line : {"Left out: logs/rf2-\xEF\xBF\xBD\xEF\xBF\xBD.log (a zip cannot hold its name as it is)",
                           "Left out: logs/rf2\\old.log (a zip cannot hold its name as it is)"}) {
    EXPECT_THAT(entries.back().bytes, testing::HasSubstr(std::string(line) + "\n"));
  }
}

}  // namespace
}  // namespace launcher
