#include <windows.h>

#include <atomic>

#include "cli/interrupt.h"

namespace cli {
namespace {

std::atomic<bool> interrupted{false};

// Runs on a thread of its own that the console starts; TRUE keeps the process alive so the work
// can stop cleanly.
BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  interrupted = true;
  return TRUE;
}

}  // namespace

void InstallInterruptHandler() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

bool Interrupted() { return interrupted; }

}  // namespace cli
