// The launcher's content model: what the player added, the settings, what the install folder
// holds, the classifications still running and the one-time update flags. Owned by the UI thread;
// the screens read and change it, and nothing in it knows about drawing or the window.
#ifndef ORVANE_LAUNCHER_MODEL_LAUNCHER_MODEL_H
#define ORVANE_LAUNCHER_MODEL_LAUNCHER_MODEL_H

#include <list>
#include <optional>
#include <string>

#include "launcher/content/records.h"
#include "launcher/settings/settings.h"

namespace launcher {

struct LauncherModel {
  std::optional<Verdict> game_slot;
  std::optional<Verdict> update_slot;
  DlcScan dlc_state;
  LauncherSettings settings;
  std::string installed_version;     // empty: nothing is installed
  bool game_files_complete = false;  // the install folder's game files are all there
  bool game_exe_missing = false;     // installed, but rf2.exe is gone (GameExeMissing)
  std::list<PendingClassification> pending;
  bool update_requested = false;  // --update
  bool updated_restart = false;   // --updated
  bool auto_action_done = false;  // the one-time action after a launcher update was taken
};

// Reads installed_version, game_files_complete and game_exe_missing afresh from settings.install.
// An install whose rf2.exe is missing still counts as installed, with its recorded version: the
// player is shown the home screen and its Rebuild, not the setup wizard.
void RefreshInstallState(LauncherModel& model);

// The game files are complete and the build tools may be downloaded or are already there.
bool CanRebuildInstalled(const LauncherModel& model);

}  // namespace launcher

#endif
