// One build at a time in an install folder. Two builds of one folder (two launchers, a launcher
// and orvane-cli, two orvane-cli runs) would write the same files at once and fail each other in
// ways no message explains. A run therefore holds "Orvane-build.lock" in the install folder with
// the system's exclusive lock from before it opens the build log until it has ended. The file is
// made through the destination writer and never deleted; the lock on it is what counts, and the
// system drops that when the holding process ends, however it ends, so a killed build never leaves
// the folder locked.
//
// A lock that cannot be had never lets a build go on quietly: making the file is also the build's
// test of whether the folder can be written at all, and any other failure refuses the build with
// the system's words. Only a file system that keeps no locks at all lets it go on, and the build
// log says so.
#ifndef ORVANE_LAUNCHER_PIPELINE_INSTALL_FOLDER_LOCK_H
#define ORVANE_LAUNCHER_PIPELINE_INSTALL_FOLDER_LOCK_H

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "launcher/platform/in_place_file.h"
#include "launcher/settings/install_folder_access.h"
#include "launcher/settings/install_folder_names.h"

namespace launcher {

inline constexpr char kFolderInUseText[] =
    "Another Orvane build is using this folder. Wait for it to finish, or close the other Orvane window.";
inline constexpr char kNoLocksText[] =
    "This drive cannot lock files: do not build in this folder from two Orvane windows at once.";

// "Orvane cannot lock " + folder (UTF-8) + " for the build: " + reason.
std::string CannotLockText(const std::filesystem::path& folder, const std::string& reason);

class InstallFolderLock {
 public:
  enum class Outcome {
    Taken,
    NoLocksHere,  // the file system keeps no locks: the build goes on, unlocked
    Refused,      // another run holds it, or it could not be made or taken: `refusal` says why
  };
  struct Result {
    Outcome outcome = Outcome::Refused;
    std::string refusal;  // the build's error, for the player
  };
  // What taking the lock goes through; tests give their own.
  struct Calls {
    FolderAccess access;  // the file is made through its writer platform
    std::function<LockAttempt(InPlaceFile&)> lock = [](InPlaceFile& file) { return file.TryLockExclusive(); };
  };

  InstallFolderLock() = default;
  explicit InstallFolderLock(Calls calls) : calls_(std::move(calls)) {}

  // Makes the lock file if needed and tries the lock without waiting. Whatever this held before is
  // let go first.
  Result Take(const std::filesystem::path& install_dir);
  void Release() { file_ = InPlaceFile(); }

 private:
  Calls calls_;
  InPlaceFile file_;
};

}  // namespace launcher

#endif
