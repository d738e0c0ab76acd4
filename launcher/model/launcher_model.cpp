/*
 * Derives the install facts in the model from the folder in its settings.
 */
#include "launcher/model/launcher_model.h"

#include "launcher/settings/install_state.h"

namespace launcher {

void RefreshInstallState(LauncherModel& model) {
  const std::filesystem::path& install = model.settings.install;
  model.game_exe_missing = GameExeMissing(install);
  // Uses the flag set just above: without the game executable, the version comes from
  // RecordedVersion instead.
  model.installed_version = model.game_exe_missing ? RecordedVersion(install) : ReadInstalledVersion(install);
  // An empty version means incomplete, and GameFilesComplete is then not called.
  model.game_files_complete = !model.installed_version.empty() && GameFilesComplete(install);
}

bool CanRebuildInstalled(const LauncherModel& model) {
  return CanRebuildInstalled(model.game_files_complete, model.settings);
}

}  // namespace launcher
