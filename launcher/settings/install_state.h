// Questions the screens ask about the install folder.
#ifndef ORVANE_LAUNCHER_SETTINGS_INSTALL_STATE_H
#define ORVANE_LAUNCHER_SETTINGS_INSTALL_STATE_H

#include <filesystem>
#include <string>

namespace launcher {

struct AppState;
class Pipeline;

// The installed game's version from "Orvane-install.ini"; "1.0" when rf2.exe exists without a
// usable record; empty when no game is installed.
std::string ReadInstalledVersion(const std::filesystem::path& install);

// The extraction marker, default.xex and default.xexp are all in install / "game".
bool GameFilesComplete(const std::filesystem::path& install);

// Fills installed_version and game_files_complete from settings.install.
void RefreshInstallState(AppState& app);

// The game files are complete and the build tools may be downloaded or are already there.
bool CanRebuildInstalled(const AppState& app);

// Starts a build that rebuilds the installed game from the files already in the install folder.
void StartRebuildInstalled(const AppState& app, Pipeline& pipeline);

}  // namespace launcher

#endif
