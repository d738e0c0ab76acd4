// Starts Orvane.exe with the arguments after "--" and shows it to the Linux side for a screenshot:
//   orvane_screen_probe <Orvane.exe> <rect-file> <go-file> [--drop-disc <image>] [--drop-file <file>]
//       [--drop-folder <folder>] [--hover <x> <y>] [--click <x> <y>] [--fixture-game <folder>]
//       [-- <launcher args>...]
// It waits for the window and its first frames, optionally drops something on it (a disc image
// written by our fixture builder, a file that is no game, or a new empty folder, handed over as a
// DROPFILES block in the launcher's own memory, as the shell does), moves the mouse to or clicks
// at a point of the client area (given at 96 DPI, scaled here to the window's size), writes the
// client area's screen rectangle to <rect-file>, waits for <go-file>, closes the launcher and
// expects exit code 0. --fixture-game writes the fixture game's rf2.iso and its title update into
// <folder> first, for a walk that picks them.
#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "testing/fixture_game.h"
#include "testing/gui/probe_support_win32.h"
#include "testing/temp_dir.h"
#include "testing/xdvdfs_writer.h"
#include "testing/xex_builder.h"

namespace {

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

// A point of the client area at 96 DPI, on the screen at the window's scale.
POINT ScreenPoint(HWND window, double x, double y) {
  RECT client = {};
  GetClientRect(window, &client);
  const double scale = client.right / 1040.0;
  POINT point = {static_cast<LONG>(x * scale), static_cast<LONG>(y * scale)};
  ClientToScreen(window, &point);
  return point;
}

void ClickAt(POINT point) {
  SetCursorPos(point.x, point.y);
  Sleep(300);  // the launcher sees the mouse over the button first
  INPUT inputs[2] = {};
  inputs[0].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].type = INPUT_MOUSE;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(1, &inputs[0], sizeof(INPUT));
  Sleep(100);
  SendInput(1, &inputs[1], sizeof(INPUT));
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
  bool hover = false, click = false;
  double x = 0, y = 0;
  for (int i = 4; i < argc; ++i) {
    const std::wstring option = argv[i];
    if (option == L"--drop-disc" && i + 1 < argc) {
      drop = argv[++i];
      WriteDiscFixture(drop);
    } else if (option == L"--drop-file" && i + 1 < argc) {
      drop = argv[++i];
      if (FILE* file = _wfopen(drop.c_str(), L"wb")) {  // a holiday photo, say: no game file
        std::fputs("\xFF\xD8\xFF\xE0 not a game", file);
        std::fclose(file);
      }
    } else if (option == L"--fixture-game" && i + 1 < argc) {
      const std::filesystem::path folder(argv[++i]);
      std::filesystem::create_directories(folder);
      testing_support::WriteFixtureDiscImage(folder / "rf2.iso", 1 << 20);
      testing_support::WriteFile(folder / "TU_3K7W2PX_000000G000000.00000000000G4",
                                 testing_support::FixtureTitleUpdate());
    } else if (option == L"--drop-folder" && i + 1 < argc) {
      drop = argv[++i];
      CreateDirectoryW(drop.c_str(), nullptr);
    } else if ((option == L"--hover" || option == L"--click") && i + 2 < argc) {
      (option == L"--hover" ? hover : click) = true;
      x = _wtof(argv[++i]);
      y = _wtof(argv[++i]);
    } else if (option == L"--") {
      for (++i; i < argc; ++i) command_line += L" " + std::wstring(argv[i]);
    }
  }
  SetCursorPos(0, 0);  // out of the launcher's way: a hovered button would change its colour

  probe::StartedLauncher launcher;
  if (!probe::StartLauncher(argv[1], command_line, launcher)) return 1;
  const HWND window = probe::WaitForWindow(launcher);
  if (window == nullptr) return 1;
  Sleep(2000);  // its first frames, with every glyph made
  int failures = 0;
  if (!drop.empty()) {
    if (!DropFile(launcher.process.Get(), window, drop))
      std::printf("FAIL: could not drop %ls\n", drop.c_str()), ++failures;
    Sleep(3000);  // the classification, and the frame that shows its verdict
  }
  if (hover) {
    const POINT point = ScreenPoint(window, x, y);
    SetCursorPos(point.x, point.y);
    Sleep(1000);
  }
  if (click) {
    ClickAt(ScreenPoint(window, x, y));
    SetCursorPos(0, 0);  // the button shows its label, not its hover colour
    Sleep(400);
  }

  RECT client = {};
  GetClientRect(window, &client);
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  if (FILE* rect = _wfopen(argv[2], L"w")) {
    std::fprintf(rect, "%ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
    std::fclose(rect);
  }
  for (int i = 0; i < 1200 && !probe::FileExists(argv[3]); ++i) Sleep(100);

  PostMessageW(window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(launcher.process.Get(), 20000) != WAIT_OBJECT_0) {
    std::printf("FAIL: the launcher did not end within 20 s of WM_CLOSE\n");
    TerminateProcess(launcher.process.Get(), 99);
    return 1;
  }
  DWORD exit_code = 0;
  GetExitCodeProcess(launcher.process.Get(), &exit_code);
  if (exit_code != 0) std::printf("FAIL: exit code %lu after WM_CLOSE\n", exit_code), ++failures;
  return failures == 0 ? 0 : 1;
}
