// One frame of the launcher's window: the sidebar and the screen the state routes to.
#ifndef ORVANE_LAUNCHER_SCREENS_MAIN_WINDOW_H
#define ORVANE_LAUNCHER_SCREENS_MAIN_WINDOW_H

namespace launcher {

struct AppState;
class Pipeline;
class SelfUpdater;

// Draws between ImGui::NewFrame and ImGui::Render.
void DrawMainWindow(AppState& app, Pipeline& pipeline, SelfUpdater& updater);

}  // namespace launcher

#endif
