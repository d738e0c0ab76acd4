// The content area once a game is installed: is it current, play it, update or rebuild it, where
// it is installed, and the update-check setting.
#ifndef ORVANE_LAUNCHER_SCREENS_HOME_SCREEN_H
#define ORVANE_LAUNCHER_SCREENS_HOME_SCREEN_H

#include "imgui.h"

namespace launcher {

struct ScreenContext;
struct UpdaterView;

void DrawHomeScreen(ScreenContext& context, const UpdaterView& updater, ImVec2 origin, ImVec2 size);

}  // namespace launcher

#endif
