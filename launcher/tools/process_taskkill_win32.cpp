/*
 * Force-ends a process tree by running taskkill as a child; no failure is reported, so a caller
 * has to wait on the target itself.
 */
#include "launcher/tools/process_taskkill_win32.h"

#include <filesystem>
#include <string>

#include "launcher/platform/system_folder.h"
#include "launcher/platform/unique_handle_win32.h"

namespace launcher {
namespace {

constexpr DWORD kTaskkillWaitMs = 10000;

}  // namespace

void TaskkillTree(DWORD process_id) {
  const std::filesystem::path folder = SystemFolder();
  if (folder.empty()) return;
  // Quoted because the folder's path may hold spaces; not const because CreateProcessW may write
  // into it.
  std::wstring line = L"\"" + (folder / L"taskkill.exe").wstring() + L"\" /T /F /PID " + std::to_wstring(process_id);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                      &info)) {
    return;
  }
  const UniqueHandle process(info.hProcess);
  const UniqueHandle thread(info.hThread);
  // After a timeout taskkill keeps running; only our handles to it are closed.
  WaitForSingleObject(process.Get(), kTaskkillWaitMs);
}

}  // namespace launcher
