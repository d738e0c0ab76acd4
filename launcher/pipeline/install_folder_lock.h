// One build at a time in an install folder. Two builds of one folder (two launchers, a launcher
// and orvane-cli, two orvane-cli runs) would write the same files at once and fail each other in
// ways no message explains. A run therefore holds "Orvane-build.lock" in the install folder with
// the system's exclusive lock from before it opens the build log until it has ended. The file is
// made through the destination writer and never deleted; the lock on it is what counts, and the
// system drops that when the holding process ends, however it ends, so a killed build never leaves
// the folder locked.
#ifndef ORVANE_LAUNCHER_PIPELINE_INSTALL_FOLDER_LOCK_H
#define ORVANE_LAUNCHER_PIPELINE_INSTALL_FOLDER_LOCK_H

#include <filesystem>

#include "launcher/platform/in_place_file.h"
#include "launcher/settings/install_folder_names.h"

namespace launcher {

inline constexpr char kFolderInUseText[] =
    "Another Orvane build is using this folder. Wait for it to finish, or close the other Orvane window.";

class InstallFolderLock {
 public:
  enum class Outcome {
    Taken,
    Held,         // another run holds it
    Unavailable,  // the file could not be made or locked (a folder that cannot be written to, say)
  };

  // Makes the lock file if needed and tries the lock without waiting. Whatever this held before is
  // let go first.
  Outcome Take(const std::filesystem::path& install_dir);
  void Release() { file_ = InPlaceFile(); }

 private:
  InPlaceFile file_;
};

}  // namespace launcher

#endif
