// Stand-in for a screen whose own code has not been written yet: it draws the screen's name in
// the content area so that routing can be seen and tested.
#ifndef ORVANE_LAUNCHER_SCREENS_PLACEHOLDER_SCREEN_H
#define ORVANE_LAUNCHER_SCREENS_PLACEHOLDER_SCREEN_H

#include "imgui.h"
#include "launcher/app/screen_routing.h"

namespace launcher {

void DrawPlaceholderScreen(const char* name, ImVec2 origin, ImVec2 size);

// The build screen's stand-in: its name and one plain line per step row of the view.
void DrawBuildPlaceholder(const BuildScreenView& view, ImVec2 origin, ImVec2 size);

}  // namespace launcher

#endif
