/*
 * Runs a command line through RunProcess and gathers its lines and exit code into one result. The
 * lines arrive through a callback, so a mutex guards the result while it is filled and when it is
 * returned.
 */
#include "testing/program_run.h"

#include <mutex>

#include "launcher/platform/wide_path.h"
#include "launcher/tools/process.h"

namespace testing_support {

std::string ProgramRun::Text() const {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::wstring Quoted(const std::filesystem::path& path) {
  // make_preferred changes the path it is called on, hence the copy.
  return L"\"" + launcher::PathToWide(std::filesystem::path(path).make_preferred()) + L"\"";
}

ProgramRun RunCommandLine(const std::wstring& command_line, const std::filesystem::path& working_dir,
                          const std::vector<std::wstring>& environment,
                          const std::function<void(const std::string&)>& on_line) {
  std::mutex lock;
  ProgramRun run;
  const int exit_code = launcher::RunProcess(command_line, working_dir, environment,
                                             [&](const std::string& line) {
                                               // Called before the lock is taken, so a slow
                                               // callback does not hold the mutex; the line is not
                                               // yet in the result at that moment.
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
