/*
 * Starts the launcher as a child process and finds its window by asking the system for every
 * top-level window and keeping those of that process. StartLauncher fills in the handles and the
 * process id that WaitForWindow then needs for its polling.
 */
#include "testing/gui/probe_support_win32.h"

#include <cstdio>

namespace probe {
namespace {

BOOL CALLBACK CountWindows(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<WindowSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->process_id && IsWindowVisible(window)) {
    if (search->first == nullptr) search->first = window;
    ++search->visible;
  }
  // TRUE keeps the enumeration going after a match, so `visible` counts all of the process's
  // windows and not just the first.
  return TRUE;
}

}  // namespace

WindowSearch FindVisibleWindows(DWORD process_id) {
  WindowSearch search{process_id};
  EnumWindows(CountWindows, reinterpret_cast<LPARAM>(&search));
  return search;
}

bool FileExists(const wchar_t* path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

// The command line is taken by value because CreateProcessW may write into the buffer it is given.
bool StartLauncher(const std::wstring& exe, std::wstring command_line, StartedLauncher& started) {
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info = {};
  if (!CreateProcessW(exe.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &info)) {
    std::printf("FAIL: could not start the launcher (error %lu)\n", GetLastError());
    return false;
  }
  started.process.Reset(info.hProcess);
  started.thread.Reset(info.hThread);
  started.id = info.dwProcessId;
  return true;
}

HWND WaitForWindow(const StartedLauncher& started) {
  for (int i = 0; i < 600; ++i) {
    if (HWND window = FindVisibleWindows(started.id).first) return window;
    // This wait is also the pause between looks: 600 rounds of 100 ms make the 60 s. It returns at
    // once when the process has ended, so a launcher that dies early is not waited for.
    if (WaitForSingleObject(started.process.Get(), 100) == WAIT_OBJECT_0) break;
  }
  std::printf("FAIL: the launcher showed no window\n");
  TerminateProcess(started.process.Get(), 99);
  return nullptr;
}

}  // namespace probe
