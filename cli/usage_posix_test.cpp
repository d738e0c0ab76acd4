// Where orvane-cli's usage goes: standard output when it was asked for (exit 0), standard error
// after a wrong command line (exit 2); and a standard output that cannot be written. The program
// runs through the shell, which keeps one of its two streams, next to the reader thread of the run,
// hence "Concurrent".
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "launcher/version.h"
#include "testing/cli_runner.h"
#include "testing/temp_dir.h"

namespace cli {
namespace {

enum class Stream { kOutput, kError };

testing_support::ProgramRun RunKeeping(Stream kept, const std::string& arguments) {
  const std::string line = "exec '" + testing_support::CliPath().string() + "' " + arguments +
                           (kept == Stream::kOutput ? " 2>/dev/null" : " >/dev/null");
  return testing_support::RunCommandLine(L"/bin/sh -c \"" + std::wstring(line.begin(), line.end()) + L"\"");
}

TEST(OrvaneCliUsageConcurrent, HelpGoesToStandardOutputAndAWrongLineToStandardError) {
  const std::string version = std::string("orvane-cli ") + launcher::LauncherVersion;
  const struct {
    const char* arguments;
    int exit_code;
    Stream stream;      // where the text goes; the other stream stays empty
    std::string first;  // its first line
  } cases[] = {
      {"--help", 0, Stream::kOutput, "usage:"},
      {"-h", 0, Stream::kOutput, "usage:"},
      {"build --help", 0, Stream::kOutput, "usage:"},
      {"classify -h", 0, Stream::kOutput, "usage:"},
      {"--version", 0, Stream::kOutput, version},
      {"version", 0, Stream::kOutput, version},
      {"", 2, Stream::kError, "usage:"},
      {"--helpme", 2, Stream::kError, "usage:"},
      {"--version now", 2, Stream::kError, "usage:"},
      {"build --install", 2, Stream::kError, "orvane-cli build: --install needs a path"},
  };
  for (const auto& c : cases) {
    const testing_support::ProgramRun shown = RunKeeping(c.stream, c.arguments);
    const testing_support::ProgramRun other =
        RunKeeping(c.stream == Stream::kOutput ? Stream::kError : Stream::kOutput, c.arguments);
    EXPECT_EQ(shown.exit_code, c.exit_code) << c.arguments;
    ASSERT_FALSE(shown.lines.empty()) << c.arguments;
    EXPECT_EQ(shown.lines.front(), c.first) << c.arguments;
    EXPECT_TRUE(other.lines.empty()) << c.arguments << ": " << other.Text();
  }
  // The usage names every command and the help options.
  const std::string usage = RunKeeping(Stream::kOutput, "--help").Text();
  for (const char* command :
       {"version", "image list", "hash", "classify", "download", "package extract", "release check", "release keygen",
        "release sign --key", "release verify", "build --install", "report --install", "--help | -h | --version"}) {
    EXPECT_NE(usage.find(command), std::string::npos) << command;
  }
}

// A full disk behind standard output must not pass for success: what could not be written is
// said on standard error, and the exit code is 1.
TEST(OrvaneCliUsageConcurrent, AFullStandardOutputFailsTheCommand) {
  const testing_support::TempDir dir;
  testing_support::WriteFile(dir / "file", "abc");
  for (const std::string& arguments :
       std::vector<std::string>{"--version", "--help", "hash '" + (dir / "file").string() + "'"}) {
    const std::string line = "exec '" + testing_support::CliPath().string() + "' " + arguments + " >/dev/full";
    const testing_support::ProgramRun run =
        testing_support::RunCommandLine(L"/bin/sh -c \"" + std::wstring(line.begin(), line.end()) + L"\"");
    EXPECT_EQ(run.exit_code, 1) << arguments;
    EXPECT_EQ(run.Text(), "orvane-cli: the output could not be written: " + std::string(std::strerror(ENOSPC)) + "\n")
        << arguments;
  }
}

}  // namespace
}  // namespace cli
