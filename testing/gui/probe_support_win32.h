// What the probes that start Orvane.exe under Wine have in common: starting it, finding its
// window and waiting for files the Linux side writes.
#ifndef ORVANE_TESTING_GUI_PROBE_SUPPORT_WIN32_H
#define ORVANE_TESTING_GUI_PROBE_SUPPORT_WIN32_H

#include <windows.h>

#include <string>

#include "launcher/platform/unique_handle_win32.h"

namespace probe {

struct StartedLauncher {
  launcher::UniqueHandle process;
  launcher::UniqueHandle thread;
  DWORD id = 0;
};

// The visible top-level windows of one process.
struct WindowSearch {
  DWORD process_id = 0;
  int visible = 0;
  HWND first = nullptr;
};
WindowSearch FindVisibleWindows(DWORD process_id);

bool FileExists(const wchar_t* path);

// Starts `exe` with the whole `command_line` (its first token the program); prints a FAIL line
// and returns false when it cannot.
bool StartLauncher(const std::wstring& exe, std::wstring command_line, StartedLauncher& started);

// Waits up to 60 s (a fresh Wine prefix is slow) for the launcher's first visible window. None,
// with a FAIL line printed and the launcher ended, when it showed none or ended first.
HWND WaitForWindow(const StartedLauncher& started);

}  // namespace probe

#endif
