#include <windows.h>

#include "launcher/platform/long_path_win32.h"
#include "launcher/platform/unique_handle_win32.h"
#include "launcher/steps/game_is_running.h"

namespace launcher {

bool GameIsRunning(const std::filesystem::path& install) {
  const std::wstring exe = Win32Path(install / "rf2.exe");
  const UniqueFileHandle file(
      CreateFileW(exe.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return !file && GetLastError() == ERROR_SHARING_VIOLATION;
}

}  // namespace launcher
