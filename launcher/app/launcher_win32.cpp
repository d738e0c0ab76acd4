// Process entry of Orvane.exe: start-up, the frame loop and the orderly end.
#include <windows.h>
#include <shellapi.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "imgui.h"
#include "imgui_impl_dx11.h"
#include "imgui_impl_win32.h"
#include "launcher/app/d3d_device_win32.h"
#include "launcher/app/gamepad_win32.h"
#include "launcher/app/launcher_digests_win32.h"
#include "launcher/app/window_win32.h"
#include "launcher/model/after_update.h"
#include "launcher/model/application.h"
#include "launcher/model/busy.h"
#include "launcher/model/command_line.h"
#include "launcher/model/frame_inputs.h"
#include "launcher/model/frame_presenter.h"
#include "launcher/pipeline/pipeline.h"
#include "launcher/platform/unique_handle_win32.h"
#include "launcher/screens/main_window.h"
#include "launcher/screens/screen_context.h"
#include "launcher/screens/updater_view.h"
#include "launcher/settings/folders.h"
#include "launcher/settings/settings.h"
#include "launcher/ui/draw_data_digest.h"
#include "launcher/ui/fonts.h"
#include "launcher/ui/gamepad.h"
#include "launcher/ui/icon_texture_win32.h"
#include "launcher/ui/navigation.h"
#include "launcher/ui/os_actions_win32.h"
#include "launcher/ui/palette.h"
#include "launcher/ui/theme.h"
#include "launcher/update/clean_up_after_update.h"
#include "launcher/update/restart_launcher.h"
#include "launcher/update/self_updater.h"

namespace launcher {
namespace {

// QS_ALLINPUT | QS_TOUCH | QS_POINTER: any input wakes an idle launcher at once.
constexpr DWORD kWakeMask = 0x1CFF;
constexpr DWORD kIdleWaitMs = 250;
// How often an idle launcher looks at a connected controller, which sends no window messages.
constexpr DWORD kControllerPollMs = 16;

class ComApartment {
 public:
  ComApartment() : ok_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComApartment() {
    if (ok_) CoUninitialize();
  }

 private:
  bool ok_;
};

std::vector<std::wstring> CommandLineElements() {
  int count = 0;
  const UniqueLocalMemory<LPWSTR> argv(CommandLineToArgvW(GetCommandLineW(), &count));
  std::vector<std::wstring> elements;
  for (int i = 1; argv && i < count; ++i) elements.emplace_back(argv.Get()[i]);  // skip the program
  return elements;
}

// Pumps every queued message; false once WM_QUIT arrived.
bool PumpMessages() {
  bool quit = false;
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
    if (message.message == WM_QUIT) quit = true;
  }
  return !quit;
}

struct Launcher {
  Application core;
  AppState& app = core.app;
  Pipeline& pipeline = core.pipeline;
  SelfUpdater& updater = core.updater;
  WindowContext context{&app, &pipeline};
  HWND window = nullptr;
  D3DDevice device;
  IconTexture icon;
  SelfUpdaterControl updater_control{updater};
  HINSTANCE instance = nullptr;
  FramePresenter presenter;
  bool renderer_ready = false;  // the UI library's Direct3D backend holds a live device
  // What the screens draw with, made once the window exists: the services' defaults ask the
  // system for the user's folders and the launcher's own path, which an idle frame must not.
  std::optional<ShellOsActions> os;
  std::optional<ScreenContext> screens;
  std::uint64_t last_digest = 0;
  const ExpectedDigests digests = LauncherDigests();
  GamepadState pad;         // the controller as the last frame read it
  bool draw_again = false;  // the last frame's input shows only in the next one

  // The frame loop's way to the device, for the presenter.
  class WindowTarget final : public FrameTarget {
   public:
    WindowTarget(Launcher& launcher, ImDrawData& draw_data) : launcher_(launcher), draw_data_(draw_data) {}
    void Draw() override {
      launcher_.device.BeginFrame(kClearColor);
      ImGui_ImplDX11_RenderDrawData(&draw_data_);
    }
    PresentResult Present(bool test_only) override { return launcher_.device.Present(test_only); }
    bool Recreate() override { return launcher_.RecreateDevice(); }

   private:
    Launcher& launcher_;
    ImDrawData& draw_data_;
  };

  bool InFront() const { return GetForegroundWindow() == window; }

  // An idle launcher waits for window input, at most 250 ms. While a controller is connected and
  // the window is in front, it also wakes when the controller's buttons or stick change, and
  // while one is held (the library repeats a held direction).
  void WaitForInput() {
    if (!pad.connected || !InFront()) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, kIdleWaitMs, kWakeMask);
      return;
    }
    const std::uint32_t before = GamepadActivity(pad);
    for (DWORD waited = 0; waited < kIdleWaitMs; waited += kControllerPollMs) {
      if (MsgWaitForMultipleObjects(0, nullptr, FALSE, kControllerPollMs, kWakeMask) != WAIT_TIMEOUT) return;
      const std::uint32_t now = GamepadActivity(ReadGamepad(false));
      if (now != before || now != 0) return;
    }
  }

  // A controller drives only the window in front: a player in the game does not press the
  // launcher's buttons behind it.
  void TakeController() {
    pad = ReadGamepad(context.devices_changed);
    context.devices_changed = false;
    FeedGamepad(ImGui::GetIO(), InFront() ? pad : GamepadState{});
  }

  // One pass of the frame loop; false when the loop must end.
  bool Frame() {
    const bool busy = IsBusy(pipeline.running.load(), !app.model.pending.empty(), updater.State());
    if (!busy && !draw_again) WaitForInput();
    if (!PumpMessages()) return false;
    TakeController();

    TakeFrameInputs(app, pipeline.running.load(), pipeline.finished.load(), screens->services.digests);
    if (updater.State() == UpdateState::Installed) {
      if (!RestartLauncher(L"--updated")) {
        MessageBoxW(window, L"The update is installed. Start Orvane.exe again to continue.", L"Orvane",
                    MB_ICONINFORMATION);
      }
      return false;
    }
    TakeAfterUpdateAction(app.model, pipeline, updater);
    ApplyPendingWindowChanges();

    if (renderer_ready) ImGui_ImplDX11_NewFrame();
    ImGui_ImplWin32_NewFrame();
    ImGui::NewFrame();
    DrawMainWindow(*screens);
    draw_again = NavigationSettling(app.ui.navigation);
    ImGui::Render();
    PresentIfChanged(*ImGui::GetDrawData());
    if (busy) Sleep(30);
    return true;
  }

  // An idle frame that would show exactly what is on screen already is not drawn again.
  void PresentIfChanged(ImDrawData& draw_data) {
    const std::uint64_t digest = DrawDataDigest(draw_data);
    const bool changed = context.needs_present || digest != last_digest || HasTextureRequests(draw_data);
    WindowTarget target(*this, draw_data);
    if (!presenter.Frame(target, changed)) return;
    last_digest = digest;
    context.needs_present = false;
  }

  // After the device was removed or reset: everything made with it goes, in the reverse order of
  // its making, and is made again with a new one.
  bool RecreateDevice() {
    if (renderer_ready) ImGui_ImplDX11_Shutdown();
    renderer_ready = false;
    app.ui.icon_texture = 0;
    icon = IconTexture{};
    device.Release();
    if (!device.Create(window)) return false;
    renderer_ready = ImGui_ImplDX11_Init(device.Device(), device.Context());
    LoadIcon();
    return renderer_ready;
  }

  void LoadIcon() {
    icon = LoadIconTexture(device.Device(), instance, app.ui.scale);
    app.ui.icon_texture = reinterpret_cast<std::uintptr_t>(icon.view.Get());
  }

  void ApplyPendingWindowChanges() {
    WindowInbox& inbox = app.inbox;
    if (inbox.pending_scale > 0) {
      app.ui.scale = inbox.pending_scale;
      ApplyTheme(app.ui.scale);  // fonts stay; the library renders them at the new size
      inbox.pending_scale = 0;
    }
    if (inbox.pending_width != 0) {
      device.ResizeBuffers(inbox.pending_width, inbox.pending_height);
      context.needs_present = true;
      inbox.pending_width = 0;
      inbox.pending_height = 0;
    }
  }

  int Run(HINSTANCE module) {
    instance = module;
    ImGui_ImplWin32_EnableDpiAwareness();
    LauncherModel& model = app.model;
    model.settings = LoadSettings();
    if (model.settings.install.empty()) model.settings.install = DefaultInstallFolder();
    ApplyCommandLine(ParseCommandLine(CommandLineElements()), app);
    StartCleanUpAfterUpdate();  // a previous self-update's leftovers, on a thread never waited for
    RefreshInstallState(model);
    if (model.settings.check_updates || model.update_requested) updater.StartCheck();

    window = CreateLauncherWindow(instance, &context);
    if (window == nullptr || !device.Create(window)) {
      MessageBoxW(nullptr, L"Direct3D 11 is not available on this PC.", L"Orvane", MB_ICONERROR);
      if (window != nullptr) DestroyWindow(window);
      return 1;
    }
    os.emplace(window);
    screens.emplace(ScreenContext{app, pipeline, updater_control, *os, {}});
    screens->services.digests = digests;
    ShowWindow(window, SW_SHOWDEFAULT);
    UpdateWindow(window);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini is ever read or written
    ConfigureNavigation(ImGui::GetIO());
    app.ui.scale = WindowScale(window);
    ApplyTheme(app.ui.scale);
    app.ui.fonts = LoadFonts(app.ui.scale, DefaultFontFiles());
    LoadIcon();
    ImGui_ImplWin32_Init(window);
    renderer_ready = ImGui_ImplDX11_Init(device.Device(), device.Context());

    while (Frame()) {
    }

    core.RequestStop();  // a running build stops at its next check while the UI is taken down
    if (renderer_ready) ImGui_ImplDX11_Shutdown();
    ImGui_ImplWin32_Shutdown();
    ImGui::DestroyContext();
    app.ui.icon_texture = 0;
    icon = IconTexture{};
    device.Release();
    if (IsWindow(window)) DestroyWindow(window);
    return 0;  // the long-lived objects end with `core`, in the order Application gives
  }
};

}  // namespace
}  // namespace launcher

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  launcher::ComApartment com;
  // Lives for the whole process; its members end in reverse order of creation, before COM.
  const auto orvane = std::make_unique<launcher::Launcher>();
  return orvane->Run(instance);
}
