/*
 * Finds the test child beside the running executable, tells from a process handle whether a
 * process still runs, and recognises the environment entries a test must allow for.
 */
#include <windows.h>

#include <string>

#include "launcher/platform/unique_handle_win32.h"
#include "launcher/settings/folders.h"
#include "testing/processes.h"

namespace testing_support {

std::filesystem::path TestChildPath() { return launcher::ExeFolder() / "orvane_test_child.exe"; }

bool ProcessIsRunning(long pid) {
  const launcher::UniqueHandle process(OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid)));
  // The handle is signalled once the process ends, so a zero wait that times out means it still
  // runs; an id that cannot be opened counts as ended.
  return process && WaitForSingleObject(process.Get(), 0) == WAIT_TIMEOUT;
}

bool AddedToEveryEnvironment(const std::string& entry) {
  const std::string name = entry.substr(0, entry.find('='));
  auto is = [&](const char* other) {
    return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, name.c_str(), -1, other, -1) == CSTR_EQUAL;
  };
  // A drive's entry such as "=C:=C:\work" begins with the equals sign, which leaves the name
  // empty.
  return name.empty() || name.rfind("WINE", 0) == 0 || is("SystemRoot") || is("SystemDrive");
}

}  // namespace testing_support
