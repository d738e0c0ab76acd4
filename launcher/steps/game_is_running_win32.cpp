#include "launcher/platform/file_calls_win32.h"
#include "launcher/settings/install_folder_names.h"
#include "launcher/steps/game_is_running.h"

namespace launcher {

bool GameIsRunning(const std::filesystem::path& install) {
  const UniqueFileHandle file =
      CreateFileAt(install / kGameExeName, GENERIC_WRITE, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  return !file && GetLastError() == ERROR_SHARING_VIOLATION;
}

}  // namespace launcher
