#include "launcher/settings/settings.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "launcher/platform/utf8.h"
#include "launcher/settings/folders.h"
#include "launcher/settings/settings_file.h"

namespace launcher {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kInstall = "install=";

// A value holding a NUL or bytes that are not UTF-8 names no folder we could open (the path would
// end at the NUL, or cannot be made at all); it counts as absent.
std::optional<std::filesystem::path> InstallFolderFrom(std::string_view value) {
  if (value.find('\0') != std::string_view::npos) return std::nullopt;
  return PathFromUtf8(value);
}

void ApplyLine(std::string_view line, LauncherSettings& settings) {
  if (line.substr(0, kInstall.size()) == kInstall) {
    if (std::optional<std::filesystem::path> path = InstallFolderFrom(line.substr(kInstall.size()))) {
      settings.install = std::move(*path);
    }
  } else if (line == "check_updates=0") {
    settings.check_updates = false;
  } else if (line == "license=1") {
    settings.license = true;
  }
}

}  // namespace

LauncherSettings LoadSettingsFrom(const std::filesystem::path& file) {
  LauncherSettings settings;
  const std::optional<std::string> bytes = ReadSettingsFile(file);
  if (!bytes) return settings;
  std::string_view text = *bytes;
  // Notepad starts a file it saves as UTF-8 with a byte-order mark.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    // The bytes are read untranslated on every platform, so a file written on Windows (or carried
    // over from there) keeps a CR before each line end.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ApplyLine(line, settings);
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
