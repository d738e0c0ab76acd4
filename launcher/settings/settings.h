// launcher.ini: the three things the launcher remembers per user.
#ifndef ORVANE_LAUNCHER_SETTINGS_SETTINGS_H
#define ORVANE_LAUNCHER_SETTINGS_SETTINGS_H

#include <filesystem>

namespace launcher {

struct LauncherSettings {
  std::filesystem::path install;  // empty until chosen; DefaultInstallFolder at start
  bool license = false;           // the build-tools licence was accepted
  bool check_updates = true;      // look for a newer launcher at every start
};

// Reads SettingsPath. Never fails: a missing or unreadable file, or one that is not a regular file,
// gives the defaults. One CR before each line end and a UTF-8 byte-order mark are allowed.
LauncherSettings LoadSettings();
// Writes SettingsPath, creating DataFolder first. Failures are not reported: the settings then
// live in memory until the launcher exits.
void SaveSettings(const LauncherSettings& settings);

// The same, for a file of the caller's choice.
LauncherSettings LoadSettingsFrom(const std::filesystem::path& file);
void SaveSettingsTo(const std::filesystem::path& file, const LauncherSettings& settings);

}  // namespace launcher

#endif
