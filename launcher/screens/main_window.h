// One frame of the launcher's window: the sidebar and the screen the state routes to.
#ifndef ORVANE_LAUNCHER_SCREENS_MAIN_WINDOW_H
#define ORVANE_LAUNCHER_SCREENS_MAIN_WINDOW_H

namespace launcher {

struct ScreenContext;

// Draws between ImGui::NewFrame and ImGui::Render.
void DrawMainWindow(ScreenContext& context);

}  // namespace launcher

#endif
