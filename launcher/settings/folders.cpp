/*
 * Builds the launcher's paths by joining fixed names to a platform lookup or to the install
 * folder. Nothing is created or checked on disk, and no lookup is cached.
 */
#include "launcher/settings/folders.h"

#include "launcher/settings/install_folder_names.h"

namespace launcher {

std::filesystem::path DataFolder() {
  const std::filesystem::path base = LocalAppDataFolder();
  // A relative fallback resolves against the current directory.
  return base.empty() ? std::filesystem::path("Orvane") : base / "Orvane";
}

std::filesystem::path SettingsPath() { return DataFolder() / kSettingsFileName; }

std::filesystem::path ExeFolder() { return RunningExecutablePath().parent_path(); }

std::filesystem::path PayloadFolder() { return ExeFolder() / "payload"; }

std::filesystem::path DefaultInstallFolder() {
  const std::filesystem::path profile = ProfileFolder();
  // Without a profile the result stays empty instead of becoming a relative "Games/Orvane", so
  // callers must test for it.
  return profile.empty() ? std::filesystem::path() : profile / "Games" / "Orvane";
}

std::filesystem::path ToolsFolder(const std::filesystem::path& install) { return install / kToolsFolderName; }

std::filesystem::path ToolchainMarker(const std::filesystem::path& install) {
  return ToolsFolder(install) / kToolchainMarkerName;
}

}  // namespace launcher
