#include "launcher/pipeline/install_folder_lock.h"

#include "launcher/platform/destination_writer.h"

namespace launcher {

InstallFolderLock::Outcome InstallFolderLock::Take(const std::filesystem::path& install_dir) {
  Release();
  InPlaceFile file;
  // Kept as it is: another run may hold this very file.
  if (!DestinationWriter(install_dir).OpenInPlace(kBuildLockName, InPlaceOpen::Keep, file).ok()) {
    return Outcome::Unavailable;
  }
  switch (file.TryLockExclusive()) {
    case FileLock::Taken:
      file_ = std::move(file);
      return Outcome::Taken;
    case FileLock::Held:
      return Outcome::Held;
    case FileLock::Failed:
      break;
  }
  return Outcome::Unavailable;
}

}  // namespace launcher
