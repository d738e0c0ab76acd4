#include "launcher/pipeline/install_folder_lock.h"

#include "launcher/platform/destination_writer.h"
#include "launcher/platform/utf8.h"

namespace launcher {
namespace {

InstallFolderLock::Result Refused(std::string why) { return {InstallFolderLock::Outcome::Refused, std::move(why)}; }

}  // namespace

std::string CannotLockText(const std::filesystem::path& folder, const std::string& reason) {
  return "Orvane cannot lock " + PathToUtf8(folder) + " for the build: " + reason;
}

// A folder at the lock's place is refused by the writer, never removed: it may hold the player's
// files.
InstallFolderLock::Result InstallFolderLock::Take(const std::filesystem::path& install_dir) {
  Release();
  InPlaceFile file;
  // Kept as it is: another run may hold this very file.
  const WriteStatus made = DestinationWriter(install_dir, calls_.access.writer_platform())
                               .OpenInPlace(kBuildLockName, InPlaceOpen::Keep, file);
  if (!made.ok()) {
    if (!FolderUnwritable(made)) return Refused(CannotLockText(install_dir, FailureReason(made)));
    return Refused(PathToUtf8(install_dir) + ": " +
                   CannotWriteText(install_dir, made, calls_.access.controlled_folders()));
  }
  LockAttempt attempt = calls_.lock(file);
  switch (attempt.outcome) {
    case FileLock::Taken:
      file_ = std::move(file);
      return {Outcome::Taken, {}};
    case FileLock::Held:
      return Refused(kFolderInUseText);
    case FileLock::Unsupported:
      return {Outcome::NoLocksHere, {}};
    case FileLock::Failed:
      break;
  }
  if (attempt.system_text.empty()) attempt.system_text = "the system gave no reason";
  return Refused(CannotLockText(install_dir, attempt.system_text));
}

}  // namespace launcher
