// orvane-cli report hides $HOME, and takes launcher.ini from the XDG data folder, as the
// launcher's own report does; what only POSIX lets a test make: a pipe at OUT, and two runs at once
// started by the test itself.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "launcher/platform/utf8.h"
#include "testing/cli_runner.h"
#include "testing/report_fixture.h"
#include "testing/scoped_environment.h"
#include "testing/spawned_process_posix.h"
#include "testing/zip_entries.h"

namespace cli {
namespace {

TEST(ReportCommandPosix, HomeIsWrittenAsUserProfileInEveryEntry) {
  const testing_support::ReportFixture fixture;
  const testing_support::ScopedEnvironmentVariable home("HOME", launcher::PathToUtf8(fixture.profile));
  const testing_support::ScopedEnvironmentVariable data("XDG_DATA_HOME", launcher::PathToUtf8(fixture.dir / "data"));
  std::filesystem::create_directories(fixture.dir / "data" / "Orvane");
  std::filesystem::copy_file(fixture.settings_file, fixture.dir / "data" / "Orvane" / "launcher.ini");
  const std::filesystem::path out = fixture.profile / "report.zip";
  const testing_support::CliRun run =
      testing_support::RunCli({"report", "--install", launcher::PathToUtf8(fixture.install), out.string()});
  ASSERT_EQ(run.exit_code, 0) << run.Text();
  std::string problem;
  const auto entries = testing_support::ReadZipEntries(out, problem);
  ASSERT_TRUE(entries) << problem;
  ASSERT_EQ(entries->size(), 8u);
  EXPECT_EQ((*entries)[1].name, "launcher.ini");
  for (const testing_support::ZipEntry& entry : *entries) {
    if (entry.name == "steps.txt") continue;  // no paths in the rows of a build not started
    EXPECT_NE(entry.bytes.find("%USERPROFILE%"), std::string::npos) << entry.name;
    EXPECT_EQ(entry.bytes.find(fixture.profile.string()), std::string::npos) << entry.name;
  }
}

// The zip replaces OUT by a rename: a pipe, or a link to a device (as root a report replaced the
// null device), is refused as download refuses it, and stays what it was.
TEST(ReportCommandPosix, APipeOrADeviceAtOutIsRefusedAndLeftAlone) {
  const testing_support::ReportFixture fixture;
  ASSERT_EQ(::mkfifo((fixture.dir / "fifo.zip").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/null", fixture.dir / "null.zip");
  for (const std::filesystem::path& out : {fixture.dir / "fifo.zip", fixture.dir / "null.zip"}) {
    const testing_support::CliRun run =
        testing_support::RunCli({"report", "--install", launcher::PathToUtf8(fixture.install), out.string()});
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.Text(), out.string() + ": not a regular file\n");
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fixture.dir / "fifo.zip"));
  EXPECT_TRUE(std::filesystem::is_symlink(fixture.dir / "null.zip"));
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  for (const auto& entry : std::filesystem::directory_iterator(fixture.dir.path())) {
    EXPECT_EQ(entry.path().string().find("orvane-part"), std::string::npos) << entry.path();
  }
}

// Two reports saved to one name at the same moment each write their own temporary file: both
// succeed and the zip left is whole. A long build log keeps each one writing for a while.
TEST(ReportCommandPosix, TwoReportsToOneFileAtOnceBothSucceed) {
  const testing_support::ReportFixture fixture;
  std::string log;
  while (log.size() < (6u << 20)) log += "[" + std::to_string(log.size()) + "] Building CXX object rf2.cpp.obj\n";
  testing_support::WriteFile(fixture.install / "Orvane-build.log", log);
  const std::filesystem::path out = fixture.dir / "report.zip";
  const std::vector<std::string> report = {testing_support::CliPath().string(), "report", "--install",
                                           fixture.install.string(), out.string()};
  for (int round = 0; round < 3; ++round) {
    testing_support::SpawnedProcess first(report, fixture.dir / "first.txt");
    testing_support::SpawnedProcess second(report, fixture.dir / "second.txt");
    EXPECT_EQ(first.Wait(), 0) << testing_support::ReadFile(fixture.dir / "first.txt");
    EXPECT_EQ(second.Wait(), 0) << testing_support::ReadFile(fixture.dir / "second.txt");
    std::string problem;
    EXPECT_TRUE(testing_support::ReadZipEntries(out, problem)) << problem;
  }
}

}  // namespace
}  // namespace cli
