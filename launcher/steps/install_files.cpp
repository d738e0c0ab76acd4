/*
 * Derives the install step's paths from one folder, picks outputs by name and builds the record
 * texts, all without touching the disk.
 */
#include "launcher/steps/install_files.h"

#include "launcher/platform/text_line_end.h"
#include "launcher/platform/utf8.h"

namespace launcher {

// out must stay declared before out_shaders: members are initialised in declaration order.
InstallPaths::InstallPaths(const std::filesystem::path& install_dir)
    : install(install_dir),
      game_exe(install_dir / kGameExeName),
      ready(install_dir / kReadyFileName),
      restart(install_dir / kRestartFileName),
      out(install_dir / "build" / "out"),
      out_shaders(out / kShadersFolderName) {}

bool IsInstalledOutput(const std::filesystem::path& file_name) {
  // extension() keeps the dot, so "a.dll" gives ".dll".
  const std::string extension = PathToUtf8(file_name.extension());
  return extension == ".exe" || extension == ".dll" || PathToUtf8(file_name) == "rf2.toml";
}

std::string InstallRecordText(std::string_view version, const std::filesystem::path& launcher) {
  return "version=" + std::string(version) + kTextLineEnd + "launcher=" + PathToUtf8(launcher) + kTextLineEnd;
}

// Version 1.2 and process 42 give "version=1.2" and "pid=42", each on its own line.
std::string ReadyFileText(std::string_view version, unsigned long process_id) {
  return "version=" + std::string(version) + kTextLineEnd + "pid=" + std::to_string(process_id) + kTextLineEnd;
}

}  // namespace launcher
