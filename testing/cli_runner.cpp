#include "testing/cli_runner.h"

#include <mutex>

#include "launcher/platform/utf8.h"
#include "launcher/settings/folders.h"
#include "launcher/tools/process.h"

namespace testing_support {

std::filesystem::path CliPath(const std::string& program) {
  return launcher::ExeFolder() / (program + launcher::RunningExecutablePath().extension().string());
}

CliRun RunCli(const std::vector<std::string>& arguments, const std::string& program,
              const std::function<void(const std::string&)>& on_line) {
  std::wstring command = L"\"" + CliPath(program).wstring() + L"\"";
  for (const std::string& argument : arguments) {
    command += L" \"" + launcher::PathFromUtf8(argument).value_or(std::filesystem::path()).wstring() + L"\"";
  }
  std::mutex lock;
  CliRun run;
  const int exit_code = launcher::RunProcess(command, {}, {},
                                             [&](const std::string& line) {
                                               if (on_line) on_line(line);
                                               std::lock_guard<std::mutex> hold(lock);
                                               run.lines.push_back(line);
                                             },
                                             {});
  std::lock_guard<std::mutex> hold(lock);
  run.exit_code = exit_code;
  return run;
}

}  // namespace testing_support
