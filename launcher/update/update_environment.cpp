/*
 * Fills an UpdateEnvironment with the launcher's real folders, release API and file functions, so
 * a default-constructed one works on the actual installation. StagingFolder builds on the record's
 * own exe_folder, so replacing that folder moves the staging folder with it.
 */
#include "launcher/update/update_environment.h"

#include <system_error>
#include <thread>

#include "launcher/platform/remove_path.h"
#include "launcher/settings/folders.h"
#include "launcher/tools/tool_table.h"
#include "launcher/update/launcher_release_api.h"
#include "launcher/update/rename_entry.h"

namespace launcher {
namespace {

// Turns RemoveTree's error code into the result RemoveEntryFn promises.
bool RemoveWithContent(const std::filesystem::path& entry) {
  std::error_code error;
  RemoveTree(entry, error);
  return !error;
}

}  // namespace

UpdateEnvironment::UpdateEnvironment()
    : api(LauncherReleaseApi()),
      release_key(LauncherReleaseKey()),
      exe_folder(ExeFolder()),
      data_folder(DataFolder()),
      tar(SystemTarPath()),
      rename(RenameEntry),
      remove(RemoveWithContent),
      pause([](std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }),
      watch_status(LauncherStatusWatch()) {}

std::filesystem::path StagingFolder(const UpdateEnvironment& environment) {
  return environment.exe_folder / ".Orvane-update";
}

}  // namespace launcher
