// Starts Orvane.exe and checks its window from the outside, as a player's desktop sees it:
//   orvane_window_probe <Orvane.exe> <ready-file> <go-file>
// It waits for the window, checks that there is exactly one, its title and its client size, then
// writes the client area's screen rectangle to <ready-file> and waits for <go-file> (the Linux
// side takes a screenshot and measures CPU meanwhile). Then it sends WM_CLOSE and expects the
// launcher to end with exit code 0. Prints one line per failed check; exit code 0 when all pass.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

struct WindowSearch {
  DWORD process_id = 0;
  int visible = 0;
  HWND first = nullptr;
};

BOOL CALLBACK CountWindows(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<WindowSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->process_id && IsWindowVisible(window)) {
    if (search->first == nullptr) search->first = window;
    ++search->visible;
  }
  return TRUE;
}

bool FileExists(const wchar_t* path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

class ScopedHandle {
 public:
  explicit ScopedHandle(HANDLE handle) : handle_(handle) {}
  ~ScopedHandle() {
    if (handle_ != nullptr) CloseHandle(handle_);
  }
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: orvane_window_probe <Orvane.exe> <ready-file> <go-file>\n");
    return 2;
  }
  std::wstring command_line = L"\"" + std::wstring(argv[1]) + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info = {};
  if (!CreateProcessW(argv[1], command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
    std::printf("FAIL: could not start the launcher (error %lu)\n", GetLastError());
    return 1;
  }
  ScopedHandle process(info.hProcess);
  ScopedHandle thread(info.hThread);

  WindowSearch search{info.dwProcessId};
  for (int i = 0; i < 600 && search.first == nullptr; ++i) {  // up to 60 s: a fresh Wine prefix is slow
    if (WaitForSingleObject(process.get(), 100) == WAIT_OBJECT_0) break;
    search = WindowSearch{info.dwProcessId};
    EnumWindows(CountWindows, reinterpret_cast<LPARAM>(&search));
  }
  if (search.first == nullptr) {
    std::printf("FAIL: the launcher showed no window\n");
    TerminateProcess(process.get(), 99);
    return 1;
  }
  Sleep(1500);  // let it draw its first frames
  search = WindowSearch{info.dwProcessId};
  EnumWindows(CountWindows, reinterpret_cast<LPARAM>(&search));

  int failures = 0;
  if (search.visible != 1) std::printf("FAIL: %d visible windows, expected 1\n", search.visible), ++failures;
  wchar_t title[256] = {};
  GetWindowTextW(search.first, title, 256);
  if (std::wstring(title) != L"Orvane 1.1.0 - Ravenfall II") {
    std::printf("FAIL: title is \"%ls\"\n", title), ++failures;
  }
  wchar_t class_name[64] = {};
  GetClassNameW(search.first, class_name, 64);
  if (std::wstring(class_name) != L"OrvaneLauncher") std::printf("FAIL: class is \"%ls\"\n", class_name), ++failures;
  RECT client = {};
  GetClientRect(search.first, &client);
  if (client.right != 1040 || client.bottom != 680) {
    std::printf("FAIL: client area is %ld x %ld, expected 1040 x 680\n", client.right, client.bottom), ++failures;
  }
  POINT origin = {0, 0};
  ClientToScreen(search.first, &origin);

  if (FILE* ready = _wfopen(argv[2], L"w")) {
    std::fprintf(ready, "%ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
    std::fclose(ready);
  }
  for (int i = 0; i < 1200 && !FileExists(argv[3]); ++i) Sleep(100);

  PostMessageW(search.first, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.get(), 20000) != WAIT_OBJECT_0) {
    std::printf("FAIL: the launcher did not end within 20 s of WM_CLOSE\n");
    TerminateProcess(process.get(), 99);
    return 1;
  }
  DWORD exit_code = 0;
  GetExitCodeProcess(process.get(), &exit_code);
  if (exit_code != 0) std::printf("FAIL: exit code %lu after WM_CLOSE\n", exit_code), ++failures;
  if (failures == 0) std::printf("window checks passed\n");
  return failures == 0 ? 0 : 1;
}
