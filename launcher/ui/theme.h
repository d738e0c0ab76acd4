#ifndef ORVANE_LAUNCHER_UI_THEME_H
#define ORVANE_LAUNCHER_UI_THEME_H

namespace launcher {

// Sets the UI library's style to the launcher's dark theme at a DPI scale (1.0 at 96 DPI).
// Called at start and again after every DPI change.
void ApplyTheme(float scale);

}  // namespace launcher

#endif
