// The first phases of the recompile-and-build step: check the payload, copy its project and SDK
// into the install's build folder (only what changed), point the project's manifest at this
// install's game files, find the Microsoft libraries and make the tools' environment.
#ifndef ORVANE_LAUNCHER_STEPS_PROJECT_PREPARATION_H
#define ORVANE_LAUNCHER_STEPS_PROJECT_PREPARATION_H

#include <string>
#include <vector>

#include "launcher/steps/project_layout.h"
#include "launcher/steps/step_reporter.h"
#include "launcher/steps/step_services.h"

namespace launcher {

struct PreparedProject {
  bool previous_build = false;            // out/build.ninja was there when the step began
  std::vector<std::wstring> environment;  // for every tool run
};

// Reports on the build step's row and log. On a failure the player must see, calls Fail and
// returns false; files copied until then stay copied.
bool PrepareProject(const ProjectLayout& layout, StepReporter& report, const StepServices& services,
                    PreparedProject& prepared);

// The payload's manifest names the game files from its own place, two folders above "game"; the
// copy sits one folder deeper. Every "../../game right after a double quote becomes
// "../../../game; nothing else changes.
std::string RewriteManifestGamePaths(std::string manifest);

}  // namespace launcher

#endif
