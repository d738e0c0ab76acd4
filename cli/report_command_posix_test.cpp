// orvane-cli report hides $HOME, and takes launcher.ini from the XDG data folder, as the
// launcher's own report does.
#include <gtest/gtest.h>

#include "launcher/platform/utf8.h"
#include "testing/cli_runner.h"
#include "testing/report_fixture.h"
#include "testing/scoped_environment.h"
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

}  // namespace
}  // namespace cli
