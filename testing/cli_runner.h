// Runs the orvane-cli built next to the test program, the way the launcher starts its tools, and
// collects what it printed.
#ifndef ORVANE_TESTING_CLI_RUNNER_H
#define ORVANE_TESTING_CLI_RUNNER_H

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "testing/program_run.h"

namespace testing_support {

using CliRun = ProgramRun;

// orvane-cli, or another program of that family (the test-only build) by its base name, next to
// the running test program with the same suffix (".exe" on Windows, none elsewhere).
std::filesystem::path CliPath(const std::string& program = "orvane-cli");

// The arguments are UTF-8; none may hold a double quote or end in a backslash (plain quoting is
// used). `on_line`, when given, sees each line as it arrives.
CliRun RunCli(const std::vector<std::string>& arguments, const std::string& program = "orvane-cli",
              const std::function<void(const std::string&)>& on_line = {});

}  // namespace testing_support

#endif
