// The six build steps as functions of the request, the reporter and the services, one file each
// in this folder, and the table the pipeline runs them from.
//
// Every step calls SetRunning for its row first; on success it ends the row Done or Skipped and
// returns true; on an error the player must see it calls Fail and returns false; when the
// reporter says the run is cancelled it returns false without Fail, leaving the row as it was.
#ifndef ORVANE_LAUNCHER_STEPS_ALL_STEPS_H
#define ORVANE_LAUNCHER_STEPS_ALL_STEPS_H

#include <array>

#include "launcher/steps/build_request.h"
#include "launcher/steps/step_index.h"
#include "launcher/steps/step_reporter.h"
#include "launcher/steps/step_services.h"

namespace launcher {

bool ToolchainStep(const BuildRequest& request, StepReporter& report, const StepServices& services);
bool GameStep(const BuildRequest& request, StepReporter& report, const StepServices& services);
bool TitleUpdateStep(const BuildRequest& request, StepReporter& report, const StepServices& services);
bool DlcStep(const BuildRequest& request, StepReporter& report, const StepServices& services);
bool BuildStep(const BuildRequest& request, StepReporter& report, const StepServices& services);
bool InstallStep(const BuildRequest& request, StepReporter& report, const StepServices& services);

using StepFn = bool (*)(const BuildRequest& request, StepReporter& report, const StepServices& services);

// Indexed by StepIndex: the order a build runs them in.
inline constexpr std::array<StepFn, kStepCount> kAllSteps = {
    ToolchainStep, GameStep, TitleUpdateStep, DlcStep, BuildStep, InstallStep,
};

}  // namespace launcher

#endif
