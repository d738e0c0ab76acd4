/*
 * Starts Orvane.exe from the launcher's own folder, which also becomes its working directory, and
 * returns without waiting for it to finish.
 */
#include <windows.h>

#include "launcher/platform/unique_handle_win32.h"
#include "launcher/settings/folders.h"
#include "launcher/update/restart_launcher.h"

namespace launcher {

bool RestartLauncher(const std::wstring& arguments) {
  const std::filesystem::path folder = ExeFolder();
  const std::wstring program = (folder / "Orvane.exe").wstring();
  // The quotes keep a path with spaces, such as C:\My Games\Orvane.exe, together as the new
  // process's first argument.
  std::wstring command_line = L"\"" + program + L"\" " + arguments;  // CreateProcessW may write into it
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.wstring().c_str(), &startup, &process)) {
    return false;
  }
  // Neither handle is needed: both close at once.
  UniqueHandle thread(process.hThread);
  UniqueHandle child(process.hProcess);
  return true;
}

}  // namespace launcher
