// Stand-in for a screen whose own code has not been written yet: it draws the screen's name in
// the content area so that routing can be seen and tested.
#ifndef ORVANE_LAUNCHER_SCREENS_PLACEHOLDER_SCREEN_H
#define ORVANE_LAUNCHER_SCREENS_PLACEHOLDER_SCREEN_H

#include "imgui.h"

namespace launcher {

void DrawPlaceholderScreen(const char* name, ImVec2 origin, ImVec2 size);

}  // namespace launcher

#endif
