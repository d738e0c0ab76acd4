// The content area while a build runs and after it ended: what is happening, how far it is, the
// six steps or the live log, and the actions that fit the moment.
#ifndef ORVANE_LAUNCHER_SCREENS_BUILD_SCREEN_H
#define ORVANE_LAUNCHER_SCREENS_BUILD_SCREEN_H

#include <optional>
#include <string_view>
#include <vector>

#include "imgui.h"
#include "launcher/model/screen_routing.h"

namespace launcher {

struct ScreenContext;

// The mean over the steps of 1 for done or skipped, a running step's progress when above 0, and 0
// otherwise; 0 without steps.
float OverallProgress(const std::vector<StepStatus>& steps);

// `time_line` is BuildPace's line for the run on screen; empty for none.
void DrawBuildScreen(ScreenContext& context, const BuildScreenView& view, std::string_view time_line, ImVec2 origin,
                     ImVec2 size);

}  // namespace launcher

#endif
