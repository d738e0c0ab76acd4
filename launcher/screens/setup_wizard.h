// The content area while no game is installed (or the player sets up again): four steps from
// the game to the build.
#ifndef ORVANE_LAUNCHER_SCREENS_SETUP_WIZARD_H
#define ORVANE_LAUNCHER_SCREENS_SETUP_WIZARD_H

#include "imgui.h"

namespace launcher {

struct ScreenContext;

void DrawSetupWizard(ScreenContext& context, ImVec2 origin, ImVec2 size);

}  // namespace launcher

#endif
