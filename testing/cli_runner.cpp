/*
 * Builds a quoted command line for a program beside the running test and hands it to
 * RunCommandLine, which supplies the result.
 */
#include "testing/cli_runner.h"

#include "launcher/platform/utf8.h"
#include "launcher/platform/wide_path.h"
#include "launcher/settings/folders.h"

namespace testing_support {

std::filesystem::path CliPath(const std::string& program) {
  return launcher::ExeFolder() / (program + launcher::RunningExecutablePath().extension().string());
}

CliRun RunCli(const std::vector<std::string>& arguments, const std::string& program,
              const std::function<void(const std::string&)>& on_line) {
  std::wstring command = Quoted(CliPath(program));
  for (const std::string& argument : arguments) {
    // An argument that PathFromUtf8 gives no value for is passed as an empty "", so the arguments
    // after it keep their positions.
    command +=
        L" \"" + launcher::PathToWide(launcher::PathFromUtf8(argument).value_or(std::filesystem::path())) + L"\"";
  }
  return RunCommandLine(command, {}, {}, on_line);
}

}  // namespace testing_support
