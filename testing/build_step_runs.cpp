#include "testing/build_step_runs.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "launcher/pipeline/pipeline.h"
#include "launcher/steps/all_steps.h"

namespace testing_support {

std::vector<BuildRun> BuildStepOutcome::Runs() const {
  std::vector<BuildRun> runs;
  for (const std::wstring& command : commands) {
    if (command.find(L" -G Ninja ") != std::wstring::npos) {
      runs.push_back(BuildRun::kConfigure);
    } else {
      runs.push_back(command.ends_with(L"--target rf2_codegen") ? BuildRun::kRecompile : BuildRun::kCompile);
    }
  }
  return runs;
}

std::string BuildStepOutcome::Text() const {
  std::string text = row.detail + "\n";
  for (const std::string& line : log) text += line + "\n";
  return text;
}

BuildStepOutcome RunBuildStep(const launcher::BuildRequest& request, launcher::StepServices services,
                              const std::function<bool()>& cancel_when) {
  launcher::Pipeline reporter{launcher::StepTable{}};
  BuildStepOutcome outcome;
  std::mutex lock;
  services.run_process = [&, run = services.run_process](
                             const std::wstring& command, const std::filesystem::path& working_dir,
                             const std::vector<std::wstring>& environment, const launcher::LogLineFn& on_line,
                             const launcher::CancelFn& cancel) {
    {
      std::lock_guard<std::mutex> hold(lock);
      outcome.commands.push_back(command);
    }
    return run(command, working_dir, environment, on_line, cancel);
  };
  // Only a run that may be cancelled gets a watcher, and it lives until the step returns. A thread
  // that has ended but is not yet joined while the step forks its tools is, in the forked child,
  // one that will never be joined: ThreadSanitizer reports it there as a leak when the child ends.
  std::atomic<bool> done{false};
  std::thread watcher;
  if (cancel_when) {
    watcher = std::thread([&] {
      while (!done) {
        if (cancel_when()) reporter.cancel_requested = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
  }
  outcome.built = launcher::BuildStep(request, reporter, services);
  done = true;
  if (watcher.joinable()) watcher.join();
  outcome.row = reporter.CopySteps()[launcher::kBuildStep];
  outcome.log = reporter.CopyLogTail(4000);
  return outcome;
}

}  // namespace testing_support
