// The panel left of the content area: the introduction, what a first build needs, the launcher's
// own update, the links and the version.
#ifndef ORVANE_LAUNCHER_SCREENS_SIDEBAR_H
#define ORVANE_LAUNCHER_SCREENS_SIDEBAR_H

namespace launcher {

struct ScreenContext;
struct UpdaterView;

// The width of the panel at 96 DPI; the content area starts where it ends.
inline constexpr float kSidebarWidth = 330.0f;

void DrawSidebar(ScreenContext& context, const UpdaterView& updater);

}  // namespace launcher

#endif
