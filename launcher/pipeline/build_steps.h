// The six build steps as functions of the request, the reporter and the services. Each lives in
// the folder of its subsystem: the toolchain in launcher/tools, the game, title update and DLC in
// launcher/content, project preparation and compile, install and the runtime in
// launcher/pipeline.
//
// Every step calls SetRunning for its row first; on success it ends the row Done or Skipped and
// returns true; on an error the player must see it calls Fail and returns false; when the
// reporter says the run is cancelled it returns false without Fail, leaving the row as it was.
#ifndef ORVANE_LAUNCHER_PIPELINE_BUILD_STEPS_H
#define ORVANE_LAUNCHER_PIPELINE_BUILD_STEPS_H

#include "launcher/pipeline/build_request.h"
#include "launcher/pipeline/step_reporter.h"
#include "launcher/pipeline/step_services.h"

namespace launcher {

bool ToolchainStep(const BuildRequest& request, StepReporter& report, const StepServices& services);
bool GameStep(const BuildRequest& request, StepReporter& report, const StepServices& services);
bool TitleUpdateStep(const BuildRequest& request, StepReporter& report, const StepServices& services);
bool DlcStep(const BuildRequest& request, StepReporter& report, const StepServices& services);
bool BuildStep(const BuildRequest& request, StepReporter& report, const StepServices& services);
bool InstallStep(const BuildRequest& request, StepReporter& report, const StepServices& services);

}  // namespace launcher

#endif
