#ifndef ORVANE_LAUNCHER_APP_VERSION_H
#define ORVANE_LAUNCHER_APP_VERSION_H

namespace launcher {

// The launcher's own version: shown in the title and the sidebar, and compared with releases and
// with the version of the installed game.
inline constexpr const char* LauncherVersion = "1.1.0";

}  // namespace launcher

#endif
