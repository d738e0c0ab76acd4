// The one record every screen reads and writes. Owned by the UI thread; only dropped_paths is
// shared (with the window procedure) and guarded by dropped_lock.
#ifndef ORVANE_LAUNCHER_APP_APP_STATE_H
#define ORVANE_LAUNCHER_APP_APP_STATE_H

#include <cstdint>
#include <filesystem>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "launcher/app/version.h"
#include "launcher/content/records.h"
#include "launcher/settings/settings.h"

struct ImFont;

namespace launcher {

struct AppState {
  std::optional<Verdict> game_slot;
  std::optional<Verdict> update_slot;
  DlcScan dlc_state;
  LauncherSettings settings;
  std::string installed_version;  // empty: nothing is installed
  std::int32_t preview = -1;      // --ui-preview=
  float scale = 1.0f;             // DPI scale, 1.0 at 96 DPI
  std::vector<std::filesystem::path> dropped_paths;
  std::mutex dropped_lock;
  std::list<PendingClassification> pending;
  bool update_requested = false;  // --update
  bool updated_restart = false;   // --updated
  ImFont* body_font = nullptr;
  ImFont* bold_font = nullptr;
  ImFont* mono_font = nullptr;
  bool auto_action_done = false;
  float pending_scale = 0.0f;
  std::uint32_t pending_width = 0;
  std::uint32_t pending_height = 0;
  std::uint64_t icon_texture = 0;  // the UI library's texture id of the window icon; 0 when none
  bool game_files_complete = false;
  std::int32_t wizard_step = 0;
  bool setup_again = false;
  bool show_log = false;
  bool shortcut_added = false;
};

}  // namespace launcher

#endif
