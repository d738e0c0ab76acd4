// One call of the build step for the tests that run it with real tools (the machine's own through
// the stand-in archives, or the stand-in cmake under Wine): what it ran, logged and left in its row,
// with a way to cancel it part-way as the player would.
#ifndef ORVANE_TESTING_BUILD_STEP_RUNS_H
#define ORVANE_TESTING_BUILD_STEP_RUNS_H

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "launcher/pipeline/step_status.h"
#include "launcher/steps/build_request.h"
#include "launcher/steps/step_services.h"

namespace testing_support {

// The build step's three command lines.
enum class BuildRun { kConfigure, kRecompile, kCompile };

struct BuildStepOutcome {
  bool built = false;
  launcher::StepStatus row;            // the build step's row afterwards
  std::vector<std::string> log;        // every line it logged
  std::vector<std::wstring> commands;  // every tool it ran, in order

  std::size_t Count(const std::string& line) const {
    return static_cast<std::size_t>(std::count(log.begin(), log.end(), line));
  }
  bool Logged(const std::string& line) const { return Count(line) != 0; }
  std::vector<BuildRun> Runs() const;  // the commands by kind
  std::string Text() const;            // the row's detail and the log, for failure messages
};

// Runs the step with `services` (whose run_process it records) and a reporter of its own.
// `cancel_when`, when given, is asked every 20 ms while the step runs; once it says so, the run is
// cancelled.
BuildStepOutcome RunBuildStep(const launcher::BuildRequest& request, launcher::StepServices services,
                              const std::function<bool()>& cancel_when = {});

}  // namespace testing_support

#endif
