// The launcher's window procedure and the screens' OS actions in real windows of this test
// program, on a display: a drop as the shell makes it, the pickers opened and cancelled, and the
// desktop shortcut written and read back.
#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "launcher/app/window_win32.h"
#include "launcher/model/app_state.h"
#include "launcher/pipeline/pipeline.h"
#include "launcher/platform/com_ptr_win32.h"
#include "launcher/ui/os_actions_win32.h"
#include "testing/screens/screen_harness.h"

namespace launcher {
namespace {

// Declare it first in a test: locals are destroyed in reverse order, so the window and the COM
// pointers are gone before CoUninitialize runs. The shell's dialogs need the single-threaded
// apartment it asks for.
class ComScope {
 public:
  ComScope() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  ~ComScope() { CoUninitialize(); }
};

// The context holds pointers to app and pipeline, so the window is destroyed in the destructor's
// body, while both members still exist for the messages that DestroyWindow sends.
struct LauncherWindow {
  LauncherWindow() : pipeline(testing_support::StepsThatSucceed()), context{&app, &pipeline} {
    window = CreateLauncherWindow(GetModuleHandleW(nullptr), &context);
  }
  ~LauncherWindow() {
    if (window != nullptr) DestroyWindow(window);
    MSG message;
    // A WM_QUIT left in this thread's queue would end the message loop of the next test's picker,
    // so the queue is emptied here.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {  // the WM_QUIT of WM_DESTROY, and the rest
    }
  }
  AppState app;
  Pipeline pipeline;
  WindowContext context;
  HWND window = nullptr;
};

// A DROPFILES block in global memory, as the shell hands a drop to a window.
HGLOBAL DropBlock(const std::vector<std::wstring>& paths) {
  // The list is each path with its terminator, then one more null to end it. For "a" and "bc" that
  // is 6 characters, or 12 bytes after the 20-byte header.
  std::wstring list;
  for (const std::wstring& path : paths) list += path + L'\0';
  list += L'\0';
  const std::size_t size = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  auto* header = static_cast<DROPFILES*>(GlobalLock(block));
  // pFiles is an offset from the start of the block, not a pointer; fWide tells the reader that
  // the names are UTF-16.
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  std::memcpy(reinterpret_cast<unsigned char*>(header) + sizeof(DROPFILES), list.data(), list.size() * sizeof(wchar_t));
  GlobalUnlock(block);
  return block;
}

// The window belongs to this thread, so SendMessageW calls the window procedure directly and the
// inbox is already filled when it returns.
TEST(WindowGui, DroppedFilesReachTheInboxInDropOrder) {
  LauncherWindow launcher;
  ASSERT_NE(launcher.window, nullptr);
  // 9 + 1200 + 4 gives 1213 characters, which a fixed buffer of MAX_PATH (260) would cut short.
  const std::wstring long_name = L"C:\\games\\" + std::wstring(1200, L'x') + L".iso";  // past 1040 characters
  const std::vector<std::wstring> paths = {L"C:\\games\\Ravenfall II.iso",
                                           L"D:\\TU_3K7W2PX_000000G000000.00000000000G4", long_name};
  // The window procedure frees the block (DragFinish).
  EXPECT_EQ(SendMessageW(launcher.window, WM_DROPFILES, reinterpret_cast<WPARAM>(DropBlock(paths)), 0), 0);
  std::lock_guard<std::mutex> guard(launcher.app.inbox.dropped_lock);
  ASSERT_EQ(launcher.app.inbox.dropped_paths.size(), 3u);
  for (std::size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(launcher.app.inbox.dropped_paths[i].wstring(), paths[i]);
}

// Finds the picker our process shows and cancels it, as a player pressing Cancel.
class PickerCanceller {
 public:
  // PickPaths blocks the test's thread while the picker is open, so a second thread has to find
  // and cancel it.
  PickerCanceller() : thread_([this] { Run(); }) {}
  ~PickerCanceller() {
    stop_ = true;
    thread_.join();
  }
  bool Saw() const { return saw_; }

 private:
  // "#32770" is the window class of system dialogs. The process check keeps dialogs of other
  // programs from being cancelled, and FALSE ends the enumeration at the first match.
  static BOOL CALLBACK Find(HWND window, LPARAM data) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[32] = {};
    GetClassNameW(window, name, 32);
    if (owner == GetCurrentProcessId() && IsWindowVisible(window) && std::wstring(name) == L"#32770") {
      *reinterpret_cast<HWND*>(data) = window;
      return FALSE;
    }
    return TRUE;
  }
  void Run() {
    // Looks every 100 ms, for about 60 seconds at most; the destructor's stop_ ends the wait
    // sooner.
    for (int i = 0; i < 600 && !stop_; ++i) {
      HWND dialog = nullptr;
      EnumWindows(Find, reinterpret_cast<LPARAM>(&dialog));
      if (dialog != nullptr) {
        // Set before the cancel is posted, so Saw() is already true when the cancelled picker
        // returns to the test.
        saw_ = true;
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
      }
      Sleep(100);
    }
  }
  std::atomic<bool> stop_{false};
  std::atomic<bool> saw_{false};
  // Declared last because members are initialised in order: the thread reads stop_ and may write
  // saw_ as soon as it starts.
  std::thread thread_;
};

TEST(WindowGui, PickersOpenAndCancelWithNothingChosen) {
  ComScope com;
  LauncherWindow launcher;
  // kWindowStyle has no WS_VISIBLE, so the window stays hidden until this call.
  ShowWindow(launcher.window, SW_SHOW);
  ShellOsActions os(launcher.window);
  for (PickerKind kind : {PickerKind::File, PickerKind::Folder}) {
    // A canceller ends after one dialog, so each picker gets its own.
    PickerCanceller canceller;
    EXPECT_TRUE(os.PickPaths(kind).empty());
    EXPECT_TRUE(canceller.Saw()) << "no picker was shown";
  }
}

TEST(WindowGui, ShortcutPointsAtTheGameInItsFolder) {
  ComScope com;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orvane-shortcut-test";
  std::filesystem::create_directories(folder);
  const std::filesystem::path game = folder / "rf2.exe";
  const std::filesystem::path link = folder / "Ravenfall II (Orvane).lnk";
  // Removing an absent file is no error. It makes the first write below create the link and the
  // second replace it, even when an earlier run stopped before its cleanup.
  std::filesystem::remove(link);
  ASSERT_TRUE(WriteGameShortcut(game, link));
  ASSERT_TRUE(WriteGameShortcut(game, link));  // replaces the one there
  ComPtr<IShellLinkW> shortcut;
  ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                         reinterpret_cast<void**>(shortcut.Put()))));
  ComPtr<IPersistFile> file;
  // The shell link object loads its file through a second interface, IPersistFile; the getters
  // below then read what was stored on disk.
  ASSERT_TRUE(SUCCEEDED(shortcut->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.Put()))));
  ASSERT_TRUE(SUCCEEDED(file->Load(link.c_str(), STGM_READ)));
  wchar_t text[MAX_PATH] = {};
  shortcut->GetPath(text, MAX_PATH, nullptr, 0);
  EXPECT_EQ(std::filesystem::path(text), game);
  shortcut->GetWorkingDirectory(text, MAX_PATH);
  EXPECT_EQ(std::filesystem::path(text), folder);
  shortcut->GetDescription(text, MAX_PATH);
  EXPECT_EQ(std::wstring(text), L"Ravenfall II (Orvane)");
  EXPECT_FALSE(DesktopFolder().empty());
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace launcher
