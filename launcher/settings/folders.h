// The folders the launcher derives from the user's known folders, from its own location and from
// the install folder. The known-folder lookups are platform code (folders_win32 / folders_posix).
#ifndef ORVANE_LAUNCHER_SETTINGS_FOLDERS_H
#define ORVANE_LAUNCHER_SETTINGS_FOLDERS_H

#include <cstdint>
#include <filesystem>
#include <vector>

namespace launcher {

// Local application data / "Orvane"; the relative path "Orvane" when the known folder is missing.
std::filesystem::path DataFolder();
std::filesystem::path SettingsPath();   // DataFolder / "launcher.ini"
std::filesystem::path ExeFolder();      // folder of the running executable
std::filesystem::path PayloadFolder();  // ExeFolder / "payload"
// Profile / "Games" / "Orvane"; empty when the profile folder cannot be found.
std::filesystem::path DefaultInstallFolder();
std::filesystem::path ToolsFolder(const std::filesystem::path& install);      // install / "build-tools"
std::filesystem::path ToolchainMarker(const std::filesystem::path& install);  // ToolsFolder / "toolchain-v1.ok"

// Platform lookups behind the helpers above; each returns empty when the folder is unknown.
std::filesystem::path LocalAppDataFolder();
std::filesystem::path ProfileFolder();
// Windows: the Desktop known folder. POSIX: $XDG_DESKTOP_DIR, else $HOME/Desktop, when it is a
// folder.
std::filesystem::path DesktopFolder();
std::filesystem::path RunningExecutablePath();
// The folders that Windows Security's Controlled folder access guards by default and a player
// installs into: Documents, Pictures and the Desktop, those that are known. None elsewhere.
std::vector<std::filesystem::path> ControlledFolders();

// How many times this process has asked the system for one of the four above. The window's idle
// frames ask nothing (a test holds them to that): an idle launcher wakes four times a second,
// and on Windows each ask is a trip through the shell and the registry.
std::uint64_t FolderLookupCount();

}  // namespace launcher

#endif
