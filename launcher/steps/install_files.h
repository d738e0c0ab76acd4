// The install folder as the install step sees it: where the compile left its outputs, which of
// them are installed, and the three small files the step writes or reads beside the game: the
// install record and the two files of the update handshake with a running game.
//
// The handshake: the launcher writes the ready file only when it finds the game running at the
// start of the step, and deletes it once the game has closed (or the player cancelled the wait).
// The game, seeing it, may tell the player that an update waits; when it closes for that reason it
// creates the restart file, and the launcher starts it again after the install if and only if that
// file is there.
#ifndef ORVANE_LAUNCHER_STEPS_INSTALL_FILES_H
#define ORVANE_LAUNCHER_STEPS_INSTALL_FILES_H

#include <filesystem>
#include <string>
#include <string_view>

#include "launcher/settings/install_folder_names.h"

namespace launcher {

// File names directly in the install folder.
inline constexpr char kReadyFileName[] = "Orvane-update-ready";
inline constexpr char kRestartFileName[] = "Orvane-update-restart";
inline constexpr char kShadersFolderName[] = "shaders";

struct InstallPaths {
  std::filesystem::path install;
  std::filesystem::path game_exe;     // install/rf2.exe
  std::filesystem::path ready;        // install/Orvane-update-ready
  std::filesystem::path restart;      // install/Orvane-update-restart
  std::filesystem::path out;          // install/build/out, where the compile leaves the game
  std::filesystem::path out_shaders;  // out/shaders, copied to install/shaders

  explicit InstallPaths(const std::filesystem::path& install_dir);
};

// Whether a file at the top of out is installed: an extension of exactly ".exe" or ".dll" (so not
// ".DLL": the game's project names its files in lower case, and what it does not name so is not
// the game's), or the name "rf2.toml". Program databases, Ninja's files and the rest stay.
bool IsInstalledOutput(const std::filesystem::path& file_name);

// The install record: "version=" and the launcher version, then "launcher=" and the full path of
// the launcher that installed the game (UTF-8), each line ended as text files are on the platform.
std::string InstallRecordText(std::string_view version, const std::filesystem::path& launcher);

// The ready file: "version=" and the version about to be installed, then "pid=" and the
// launcher's process id in decimal, each line ended as text files are on the platform.
std::string ReadyFileText(std::string_view version, unsigned long process_id);

}  // namespace launcher

#endif
