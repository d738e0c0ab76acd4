#ifndef ORVANE_LAUNCHER_SCREENS_SIDEBAR_H
#define ORVANE_LAUNCHER_SCREENS_SIDEBAR_H

namespace launcher {

struct AppState;
class SelfUpdater;

// The panel left of the content area, 330 px wide at 96 DPI.
void DrawSidebar(AppState& app, SelfUpdater& updater);

}  // namespace launcher

#endif
