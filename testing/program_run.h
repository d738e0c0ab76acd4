// Runs a program the way the launcher runs its tools (RunProcess: hidden, output in lines) and
// keeps what it printed, for tests of the stand-in programs and the tool archives.
#ifndef ORVANE_TESTING_PROGRAM_RUN_H
#define ORVANE_TESTING_PROGRAM_RUN_H

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct ProgramRun {
  int exit_code = -1;
  std::vector<std::string> lines;  // standard output and standard error together
  // The lines, each followed by a line feed.
  std::string Text() const;
};

// The path with the platform's separators, in double quotes, for building a command line (it must
// not hold a quote or end in a backslash).
std::wstring Quoted(const std::filesystem::path& path);

// Runs the command line; working_dir empty means ours, environment empty inherits ours. `on_line`,
// when given, sees each line as it arrives (on the reader thread), for tests that act on progress.
ProgramRun RunCommandLine(const std::wstring& command_line, const std::filesystem::path& working_dir = {},
                          const std::vector<std::wstring>& environment = {},
                          const std::function<void(const std::string&)>& on_line = {});

}  // namespace testing_support

#endif
