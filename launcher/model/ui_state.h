// The UI's own state: the scale it draws at, its fonts and icon, which wizard step and panel it
// shows. Nothing here is part of the content model; screens keep only this kind of state.
#ifndef ORVANE_LAUNCHER_MODEL_UI_STATE_H
#define ORVANE_LAUNCHER_MODEL_UI_STATE_H

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "launcher/model/build_pace.h"
#include "launcher/ui/fonts.h"
#include "launcher/ui/navigation.h"

namespace launcher {

struct SlotNotice {
  std::string text;
  bool refusal = true;    // drawn in red; otherwise muted
  std::int32_t step = 0;  // the wizard step it answers on; another step ends it
};

struct UiState {
  std::int32_t preview = -1;  // --ui-preview=, which forces a screen
  float scale = 1.0f;         // DPI scale, 1.0 at 96 DPI
  UiFonts fonts;
  std::uint64_t icon_texture = 0;  // the UI library's texture id of the window icon; 0 when none
  std::int32_t wizard_step = 0;    // 0 to 3
  bool setup_again = false;        // show the wizard although a game is installed
  bool show_log = false;           // the build screen shows the log instead of the steps
  bool shortcut_added = false;     // the desktop shortcut was made since the wizard's last build
  // The wizard's answer to an added item no slot shows as it is (a refused file, a
  // DLC pack added while another step shows). It stays until the next drop, pick or step change.
  std::optional<SlotNotice> notice;
  // "Game logs" was clicked before the game wrote any: the sidebar says so until this time.
  std::chrono::steady_clock::time_point no_logs_notice_until{};
  // Play was clicked: its button says the game is starting until this time.
  std::chrono::steady_clock::time_point game_starting_until{};
  BuildPace build_pace;        // what the build screen's time line is computed from
  NavigationState navigation;  // the keyboard's and the controller's focus across frames
  // Why the last problem report could not be saved; empty when it was (or none was tried).
  std::string report_failure;
  // The install folder the wizard last tried writing into, and why that failed (empty: it
  // worked). Tried once per folder, when it is chosen or first shown, not every frame.
  std::filesystem::path probed_install;
  std::string install_unwritable;
};

}  // namespace launcher

#endif
