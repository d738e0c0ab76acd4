// The names Orvane gives its own files and folders in the install folder, and the settings file's
// name in the per-user data folder. Players, support answers and the game itself know these names,
// so each is written once here and every folder that needs one includes this header.
#ifndef ORVANE_LAUNCHER_SETTINGS_INSTALL_FOLDER_NAMES_H
#define ORVANE_LAUNCHER_SETTINGS_INSTALL_FOLDER_NAMES_H

namespace launcher {

// Directly in the install folder.
inline constexpr char kGameExeName[] = "rf2.exe";
inline constexpr char kInstallRecordName[] = "Orvane-install.ini";
inline constexpr char kBuildLogName[] = "Orvane-build.log";
inline constexpr char kBuildLockName[] = "Orvane-build.lock";
inline constexpr char kGameFolderName[] = "game";
inline constexpr char kToolsFolderName[] = "build-tools";
// Made and removed again to learn whether Orvane may write into a folder the player chose.
inline constexpr char kWriteProbeName[] = "Orvane-write-test";

// Inside the game folder: left by the game step once the executable checked out; its existence
// alone says the game is in place.
inline constexpr char kExtractedMarkerName[] = ".orvane-extracted";

// Inside the build-tools folder: the whole toolchain step completed.
inline constexpr char kToolchainMarkerName[] = "toolchain-v1.ok";

// In the per-user data folder.
inline constexpr char kSettingsFileName[] = "launcher.ini";

}  // namespace launcher

#endif
