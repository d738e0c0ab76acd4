// What every screen is drawn with: the state it reads and changes, the build it shows or starts,
// the updater, the OS actions, and the few services tests replace (settings file, free space,
// clock, the digests a classification compares against, what a problem report reads, how the
// install folder is tried for writing).
#ifndef ORVANE_LAUNCHER_SCREENS_SCREEN_CONTEXT_H
#define ORVANE_LAUNCHER_SCREENS_SCREEN_CONTEXT_H

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "launcher/content/expected_digests.h"
#include "launcher/platform/free_space.h"
#include "launcher/report/problem_report.h"
#include "launcher/settings/install_folder_access.h"
#include "launcher/settings/settings.h"

namespace launcher {

struct AppState;
class Pipeline;
class UpdaterControl;
class OsActions;

struct ScreenServices {
  std::function<void(const LauncherSettings&)> save_settings = SaveSettings;
  std::function<std::uint64_t(const std::filesystem::path&)> free_bytes = FreeBytesAt;
  std::function<bool(const std::filesystem::path&)> folder_exists = [](const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder, error);
  };
  std::function<std::chrono::steady_clock::time_point()> now = [] { return std::chrono::steady_clock::now(); };
  ExpectedDigests digests;
  ReportEnvironment report;
  FolderAccess folder_access;  // how the wizard learns whether the install folder can be written
};

struct ScreenContext {
  AppState& app;
  Pipeline& pipeline;
  UpdaterControl& updater;
  OsActions& os;
  ScreenServices services;
};

}  // namespace launcher

#endif
