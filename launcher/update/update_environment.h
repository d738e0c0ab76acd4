// Everything the updater uses of the world that a test replaces, in one record whose defaults are
// the launcher's own: the release API and the release key, the launcher's folder (ExeFolder) and
// data folder (DataFolder), the tar that unpacks the package, the rename that moves entries into
// place, the removal and the pause of the clean-up rounds, and a watcher of the status texts.
#ifndef ORVANE_LAUNCHER_UPDATE_UPDATE_ENVIRONMENT_H
#define ORVANE_LAUNCHER_UPDATE_UPDATE_ENVIRONMENT_H

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "launcher/update/release_api.h"

namespace launcher {

// As RenameEntry: false with the system's message when the entry could not be moved.
using RenameEntryFn =
    std::function<bool(const std::filesystem::path& from, const std::filesystem::path& to, std::string& message)>;
// Deletes a file or a folder with its content; false when something of it is still there.
using RemoveEntryFn = std::function<bool(const std::filesystem::path& entry)>;
using PauseFn = std::function<void(std::chrono::milliseconds)>;
// Sees every status the updater sets, in order, on the thread that sets it.
using StatusWatchFn = std::function<void(const std::string& text, float fraction)>;

struct UpdateEnvironment {
  UpdateEnvironment();  // the launcher's own

  ReleaseApi api;
  // The public half of the key a package must be signed with, as text (release_signature.h);
  // empty in a development build, which installs a package without looking for a signature.
  std::string release_key;
  std::filesystem::path exe_folder;
  std::filesystem::path data_folder;
  std::filesystem::path tar;
  RenameEntryFn rename;
  RemoveEntryFn remove;
  PauseFn pause;
  StatusWatchFn watch_status;  // empty in the launcher (LauncherStatusWatch)
};

// The staging folder the package is unpacked into: exe_folder / ".Orvane-update".
std::filesystem::path StagingFolder(const UpdateEnvironment& environment);

}  // namespace launcher

#endif
