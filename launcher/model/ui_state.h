// The UI's own state: the scale it draws at, its fonts and icon, which wizard step and panel it
// shows. Nothing here is part of the content model; screens keep only this kind of state.
#ifndef ORVANE_LAUNCHER_MODEL_UI_STATE_H
#define ORVANE_LAUNCHER_MODEL_UI_STATE_H

#include <chrono>
#include <cstdint>
#include <string>

#include "launcher/ui/fonts.h"

namespace launcher {

struct UiState {
  std::int32_t preview = -1;  // --ui-preview=, which forces a screen
  float scale = 1.0f;         // DPI scale, 1.0 at 96 DPI
  UiFonts fonts;
  std::uint64_t icon_texture = 0;  // the UI library's texture id of the window icon; 0 when none
  std::int32_t wizard_step = 0;    // 0 to 3
  bool setup_again = false;        // show the wizard although a game is installed
  bool show_log = false;           // the build screen shows the log instead of the steps
  bool shortcut_added = false;     // the desktop shortcut was made since the wizard's last build
  // The message of the last added item that fitted no content slot, shown under the slots until
  // notice_until.
  std::string notice;
  std::chrono::steady_clock::time_point notice_until{};
  // Why the last problem report could not be saved; empty when it was (or none was tried).
  std::string report_failure;
};

}  // namespace launcher

#endif
