#include "launcher/model/launcher_model.h"

#include "launcher/settings/install_state.h"

namespace launcher {

void RefreshInstallState(LauncherModel& model) {
  model.installed_version = ReadInstalledVersion(model.settings.install);
  model.game_files_complete = !model.installed_version.empty() && GameFilesComplete(model.settings.install);
}

bool CanRebuildInstalled(const LauncherModel& model) {
  return CanRebuildInstalled(model.game_files_complete, model.settings);
}

}  // namespace launcher
