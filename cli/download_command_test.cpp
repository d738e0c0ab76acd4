// orvane-cli download's command line, run as a program: each wrong one says what was wrong and
// stops before anything is asked for or written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/platform/utf8.h"
#include "testing/cli_runner.h"
#include "testing/temp_dir.h"

namespace cli {
namespace {

TEST(DownloadCommand, AWrongCommandLineSaysWhatWasWrongAndWritesNothing) {
  const testing_support::TempDir dir;
  const std::string url = "http://127.0.0.1:1/tool.zip";  // nothing answers there
  const std::string dest = launcher::PathToUtf8(dir / "tool.zip");
  const std::string new_folder = launcher::PathToUtf8(dir / "new") + "/";
  const struct {
    std::vector<std::string> arguments;
    std::string first_line;
  } cases[] = {
      {{"download"}, "orvane-cli download: URL and DEST are missing"},
      {{"download", "--continue", url}, "orvane-cli download: DEST is missing"},
      {{"download", "--contineu", url, dest}, "orvane-cli download: unknown option --contineu"},
      {{"download", url, dest, "more"}, "orvane-cli download: one URL and one DEST only; more is one too many"},
      {{"download", "--continue", url, ""}, "orvane-cli download: DEST is empty"},
      {{"download", "--continue", url, new_folder},
       "orvane-cli download: DEST " + new_folder + " names a folder, not a file"},
  };
  for (const auto& c : cases) {
    const testing_support::CliRun run = testing_support::RunCli(c.arguments);
    EXPECT_EQ(run.exit_code, 2) << c.first_line;
    ASSERT_GE(run.lines.size(), 2u) << c.first_line;
    EXPECT_EQ(run.lines.front(), c.first_line);
    EXPECT_EQ(run.lines[1], "usage:") << c.first_line;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace cli
