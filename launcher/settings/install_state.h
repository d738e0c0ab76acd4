// Questions the screens ask about the install folder.
#ifndef ORVANE_LAUNCHER_SETTINGS_INSTALL_STATE_H
#define ORVANE_LAUNCHER_SETTINGS_INSTALL_STATE_H

#include <filesystem>
#include <string>

#include "launcher/settings/settings.h"

namespace launcher {

// The installed game's version from "Orvane-install.ini"; "1.0" when rf2.exe exists without a
// usable record; empty when no game is installed.
std::string ReadInstalledVersion(const std::filesystem::path& install);

// The version "Orvane-install.ini" gives, whether or not rf2.exe is there; "1.0" without a usable
// record.
std::string RecordedVersion(const std::filesystem::path& install);

// The extraction marker, default.xex and default.xexp are all in install / "game".
bool GameFilesComplete(const std::filesystem::path& install);

// The install record and the complete game files are there, but rf2.exe is not: an antivirus
// often quarantines a freshly built, unsigned executable, sometimes minutes after the build. The
// game is installed all the same, and a rebuild from its own files puts rf2.exe back.
bool GameExeMissing(const std::filesystem::path& install);

// A rebuild needs the unpacked game files and either permission to download the build tools
// (the licence was accepted) or the tools already downloaded into settings.install.
bool CanRebuildInstalled(bool game_files_complete, const LauncherSettings& settings);

}  // namespace launcher

#endif
