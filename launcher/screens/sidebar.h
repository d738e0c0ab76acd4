#ifndef ORVANE_LAUNCHER_SCREENS_SIDEBAR_H
#define ORVANE_LAUNCHER_SCREENS_SIDEBAR_H

namespace launcher {

struct AppState;
class SelfUpdater;

// The width of the panel left of the content area at 96 DPI; the content area starts where it ends.
inline constexpr float kSidebarWidth = 330.0f;

// The panel left of the content area.
void DrawSidebar(AppState& app, SelfUpdater& updater);

}  // namespace launcher

#endif
