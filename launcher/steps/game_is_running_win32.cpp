#include "launcher/platform/file_calls_win32.h"
#include "launcher/settings/install_folder_names.h"
#include "launcher/steps/game_is_running.h"

namespace launcher {

// Tried once: the sharing violation that every other file call waits out is the answer here.
bool GameIsRunning(const std::filesystem::path& install) {
  const UniqueFileHandle file =
      CreateFileOnceAt(install / kGameExeName, GENERIC_WRITE, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  return !file && GetLastError() == ERROR_SHARING_VIOLATION;
}

}  // namespace launcher
