// Starts Orvane.exe with the arguments after "--" and shows it to the Linux side for a screenshot:
//   orvane_screen_probe <Orvane.exe> <rect-file> <go-file> [--drop-disc <image>] [-- <launcher args>...]
// It waits for the window and its first frames, optionally drops a disc image on it (written by
// our fixture builder, handed over as a DROPFILES block in the launcher's own memory, as the
// shell does), writes the client area's screen rectangle to <rect-file>, waits for <go-file>, closes the launcher and
// expects exit code 0.
#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "launcher/platform/unique_handle_win32.h"
#include "testing/xdvdfs_writer.h"
#include "testing/xex_builder.h"

namespace {

struct WindowSearch {
  DWORD process_id = 0;
  HWND first = nullptr;
};

BOOL CALLBACK FindWindowOf(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<WindowSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->process_id && IsWindowVisible(window) && search->first == nullptr) search->first = window;
  return TRUE;
}

bool FileExists(const wchar_t* path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

// A small disc image the router recognises as the game (its default.xex has the game's media ID).
void WriteDiscFixture(const std::wstring& path) {
  using testing_support::Dir;
  using testing_support::File;
  testing_support::XexSpec xex;
  testing_support::XdvdfsWriter(Dir("", {File("default.xex", testing_support::BuildXex(xex))}))
      .WriteDiscImage(std::filesystem::path(path), 0);
}

// DROPFILES followed by the wide path and the list's double terminator, in the launcher's memory:
// the window procedure reads it with DragQueryFileW exactly as a drop from the shell.
bool DropFile(HANDLE process, HWND window, const std::wstring& path) {
  std::vector<unsigned char> block(sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t), 0);
  DROPFILES header = {};
  header.pFiles = sizeof(DROPFILES);
  header.pt = POINT{400, 300};
  header.fWide = TRUE;
  std::memcpy(block.data(), &header, sizeof(header));
  std::memcpy(block.data() + sizeof(DROPFILES), path.c_str(), path.size() * sizeof(wchar_t));
  void* remote = VirtualAllocEx(process, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (remote == nullptr || !WriteProcessMemory(process, remote, block.data(), block.size(), nullptr)) return false;
  SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0);
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: orvane_screen_probe <Orvane.exe> <rect-file> <go-file> [--drop-disc <image>] "
                 "[-- <launcher args>...]\n");
    return 2;
  }
  std::wstring drop;
  std::wstring command_line = Quoted(argv[1]);
  for (int i = 4; i < argc; ++i) {
    if (std::wstring(argv[i]) == L"--drop-disc" && i + 1 < argc) {
      drop = argv[++i];
    } else if (std::wstring(argv[i]) == L"--") {
      for (++i; i < argc; ++i) command_line += L" " + std::wstring(argv[i]);
    }
  }
  if (!drop.empty()) WriteDiscFixture(drop);
  SetCursorPos(0, 0);  // out of the launcher's way: a hovered button would change its colour

  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info = {};
  if (!CreateProcessW(argv[1], command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
    std::printf("FAIL: could not start the launcher (error %lu)\n", GetLastError());
    return 1;
  }
  launcher::UniqueHandle process(info.hProcess);
  launcher::UniqueHandle thread(info.hThread);

  WindowSearch search{info.dwProcessId};
  for (int i = 0; i < 600 && search.first == nullptr; ++i) {  // up to 60 s: a fresh Wine prefix is slow
    if (WaitForSingleObject(process.Get(), 100) == WAIT_OBJECT_0) break;
    search = WindowSearch{info.dwProcessId};
    EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&search));
  }
  if (search.first == nullptr) {
    std::printf("FAIL: the launcher showed no window\n");
    TerminateProcess(process.Get(), 99);
    return 1;
  }
  Sleep(2000);  // its first frames, with every glyph made
  int failures = 0;
  if (!drop.empty()) {
    if (!DropFile(process.Get(), search.first, drop))
      std::printf("FAIL: could not drop %ls\n", drop.c_str()), ++failures;
    Sleep(3000);  // the classification, and the frame that shows its verdict
  }

  RECT client = {};
  GetClientRect(search.first, &client);
  POINT origin = {0, 0};
  ClientToScreen(search.first, &origin);
  if (FILE* rect = _wfopen(argv[2], L"w")) {
    std::fprintf(rect, "%ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
    std::fclose(rect);
  }
  for (int i = 0; i < 1200 && !FileExists(argv[3]); ++i) Sleep(100);

  PostMessageW(search.first, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.Get(), 20000) != WAIT_OBJECT_0) {
    std::printf("FAIL: the launcher did not end within 20 s of WM_CLOSE\n");
    TerminateProcess(process.Get(), 99);
    return 1;
  }
  DWORD exit_code = 0;
  GetExitCodeProcess(process.Get(), &exit_code);
  if (exit_code != 0) std::printf("FAIL: exit code %lu after WM_CLOSE\n", exit_code), ++failures;
  return failures == 0 ? 0 : 1;
}
