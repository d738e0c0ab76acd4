// Starts Orvane.exe and checks its window from the outside, as a player's desktop sees it:
//   orvane_window_probe <Orvane.exe> <ready-file> <go-file>
// It waits for the window, checks that there is exactly one, its title and its client size, then
// writes the client area's screen rectangle to <ready-file> and waits for <go-file> (the Linux
// side takes a screenshot and measures CPU meanwhile). Then it announces a DPI change and checks
// the new size and place, and sends WM_CLOSE and expects the
// launcher to end with exit code 0. Prints one line per failed check; exit code 0 when all pass.
#include <windows.h>

#include <cstdio>
#include <string>

#include "launcher/platform/byte_order.h"
#include "testing/gui/probe_support_win32.h"

namespace {

// The executable as Explorer and the loader see it: GUI subsystem, icon group 1 with every size at
// 32 bits per pixel, and a manifest that declares Windows 10.
int CheckExecutableResources(const wchar_t* exe) {
  HMODULE module = LoadLibraryExW(exe, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) {
    std::printf("FAIL: cannot open %ls for its resources\n", exe);
    return 1;
  }
  int failures = 0;
  const auto* base = reinterpret_cast<const unsigned char*>(reinterpret_cast<ULONG_PTR>(module) & ~ULONG_PTR{3});
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + dos->e_lfanew);
  if (nt->OptionalHeader.Subsystem != IMAGE_SUBSYSTEM_WINDOWS_GUI) {
    std::printf("FAIL: subsystem %u, expected the GUI subsystem\n", nt->OptionalHeader.Subsystem), ++failures;
  }

  HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
  const auto* dir = group ? static_cast<const unsigned char*>(LockResource(LoadResource(module, group))) : nullptr;
  const int expected[] = {16, 24, 32, 48, 64, 128, 256};
  int found = 0;
  if (dir == nullptr) {
    std::printf("FAIL: no icon group 1\n"), ++failures;
  } else {
    const int count = launcher::ReadLe16(dir + 4);
    for (int i = 0; i < count; ++i) {
      const unsigned char* entry = dir + 6 + 14 * i;  // width, height, colours, reserved, planes, bits, ...
      const int size = entry[0] == 0 ? 256 : entry[0];
      const int bits = launcher::ReadLe16(entry + 6);
      for (int want : expected) found += (size == want && entry[1] == entry[0] && bits == 32) ? 1 : 0;
    }
    if (count != 7 || found != 7)
      std::printf("FAIL: icon group 1 holds %d images, %d of the 7 sizes at 32 bpp\n", count, found), ++failures;
  }

  HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  const char* text = manifest ? static_cast<const char*>(LockResource(LoadResource(module, manifest))) : nullptr;
  const std::string xml = text ? std::string(text, SizeofResource(module, manifest)) : std::string();
  if (xml.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}") == std::string::npos) {
    std::printf("FAIL: the manifest does not declare Windows 10\n"), ++failures;
  }
  FreeLibrary(module);
  return failures;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: orvane_window_probe <Orvane.exe> <ready-file> <go-file>\n");
    return 2;
  }
  const int resource_failures = CheckExecutableResources(argv[1]);
  probe::StartedLauncher launcher;
  if (!probe::StartLauncher(argv[1], L"\"" + std::wstring(argv[1]) + L"\"", launcher)) return 1;
  if (probe::WaitForWindow(launcher) == nullptr) return 1;
  Sleep(1500);  // let it draw its first frames
  const probe::WindowSearch search = probe::FindVisibleWindows(launcher.id);

  int failures = resource_failures;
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
  for (int i = 0; i < 1200 && !probe::FileExists(argv[3]); ++i) Sleep(100);

  // Moving to a 144 DPI monitor and back: each time the launcher takes the suggested position and
  // keeps its client area at 1040 x 680 at the new scale. The suggested rectangle must lie in the
  // launcher's own memory, as the system's would.
  const struct {
    int dpi;
    RECT suggested;
    long width, height;
  } moves[] = {{144, {40, 30, 1640, 1130}, 1560, 1020}, {96, {60, 50, 1160, 800}, 1040, 680}};
  void* remote =
      VirtualAllocEx(launcher.process.Get(), nullptr, sizeof(RECT), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  for (const auto& move : moves) {
    if (remote == nullptr ||
        !WriteProcessMemory(launcher.process.Get(), remote, &move.suggested, sizeof(RECT), nullptr)) {
      std::printf("FAIL: could not hand the launcher a suggested rectangle\n"), ++failures;
      break;
    }
    SendMessageW(search.first, WM_DPICHANGED, MAKEWPARAM(move.dpi, move.dpi), reinterpret_cast<LPARAM>(remote));
    RECT scaled = {};
    GetClientRect(search.first, &scaled);
    RECT placed = {};
    GetWindowRect(search.first, &placed);
    if (scaled.right != move.width || scaled.bottom != move.height) {
      std::printf("FAIL: at %d DPI the client area is %ld x %ld, expected %ld x %ld\n", move.dpi, scaled.right,
                  scaled.bottom, move.width, move.height),
          ++failures;
    }
    if (placed.left != move.suggested.left || placed.top != move.suggested.top) {
      std::printf("FAIL: at %d DPI the window is at %ld, %ld, expected %ld, %ld\n", move.dpi, placed.left, placed.top,
                  move.suggested.left, move.suggested.top),
          ++failures;
    }
    Sleep(600);  // a frame or two take the new scale
  }

  PostMessageW(search.first, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(launcher.process.Get(), 20000) != WAIT_OBJECT_0) {
    std::printf("FAIL: the launcher did not end within 20 s of WM_CLOSE\n");
    TerminateProcess(launcher.process.Get(), 99);
    return 1;
  }
  DWORD exit_code = 0;
  GetExitCodeProcess(launcher.process.Get(), &exit_code);
  if (exit_code != 0) std::printf("FAIL: exit code %lu after WM_CLOSE\n", exit_code), ++failures;
  if (failures == 0) std::printf("window checks passed\n");
  return failures == 0 ? 0 : 1;
}
