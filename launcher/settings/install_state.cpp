/*
 * Answers questions about an install folder by looking at the disk on every call, with nothing
 * cached. ReadInstalledVersion puts an executable check in front of RecordedVersion, and
 * GameExeMissing builds on GameFilesComplete. CanRebuildInstalled instead takes the completeness
 * answer from its caller.
 */
#include "launcher/settings/install_state.h"

#include <fstream>
#include <string_view>
#include <system_error>

#include "launcher/settings/folders.h"
#include "launcher/settings/install_folder_names.h"

namespace launcher {
namespace {

// The error_code overload returns false on failure instead of throwing, so a path whose status
// cannot be read counts as absent.
bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

}  // namespace

std::string ReadInstalledVersion(const std::filesystem::path& install) {
  if (!Exists(install / kGameExeName)) return {};
  return RecordedVersion(install);
}

std::string RecordedVersion(const std::filesystem::path& install) {
  // A game with an executable but no readable record was built before records existed.
  const std::string kUnrecorded = "1.0";
  std::ifstream in(install / kInstallRecordName);
  if (!in) return kUnrecorded;
  constexpr std::string_view kPrefix = "version=";
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The strict size test passes over a bare "version=" (8 characters, not more than 8), so a
    // later line can still give the version.
    if (line.size() > kPrefix.size() && line.compare(0, kPrefix.size(), kPrefix) == 0) {
      return line.substr(kPrefix.size());
    }
  }
  return kUnrecorded;
}

bool GameFilesComplete(const std::filesystem::path& install) {
  const std::filesystem::path game = install / kGameFolderName;
  return Exists(game / kExtractedMarkerName) && Exists(game / "default.xex") && Exists(game / "default.xexp");
}

bool GameExeMissing(const std::filesystem::path& install) {
  return !Exists(install / kGameExeName) && Exists(install / kInstallRecordName) && GameFilesComplete(install);
}

bool CanRebuildInstalled(bool game_files_complete, const LauncherSettings& settings) {
  if (!game_files_complete) return false;
  // An accepted licence short-circuits the marker lookup.
  return settings.license || Exists(ToolchainMarker(settings.install));
}

}  // namespace launcher
