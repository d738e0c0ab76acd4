#include "launcher/settings/settings.h"

#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "launcher/platform/utf8.h"
#include "launcher/settings/folders.h"

namespace launcher {

LauncherSettings LoadSettingsFrom(const std::filesystem::path& file) {
  LauncherSettings settings;
  std::ifstream in(file);  // text mode: CR LF reads as a plain line end on Windows
  if (!in) return settings;
  constexpr std::string_view kInstall = "install=";
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() >= kInstall.size() && line.compare(0, kInstall.size(), kInstall) == 0) {
      // A value that is not UTF-8 names no folder we could open; it counts as absent.
      if (std::optional<std::filesystem::path> path = PathFromUtf8(std::string_view(line).substr(kInstall.size()))) {
        settings.install = std::move(*path);
      }
    } else if (line == "check_updates=0") {
      settings.check_updates = false;
    } else if (line == "license=1") {
      settings.license = true;
    }
  }
  return settings;
}

void SaveSettingsTo(const std::filesystem::path& file, const LauncherSettings& settings) {
  std::error_code ignored;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  std::ofstream out(file, std::ios::out | std::ios::trunc);  // text mode: CR LF on Windows
  if (!out) return;
  out << "install=" << PathToUtf8(settings.install) << '\n';
  out << "license=" << (settings.license ? '1' : '0') << '\n';
  out << "check_updates=" << (settings.check_updates ? '1' : '0') << '\n';
}

LauncherSettings LoadSettings() { return LoadSettingsFrom(SettingsPath()); }

void SaveSettings(const LauncherSettings& settings) { SaveSettingsTo(SettingsPath(), settings); }

}  // namespace launcher
