// The launcher's one window: class, size, placement, dark title bar and its messages.
#ifndef ORVANE_LAUNCHER_APP_WINDOW_WIN32_H
#define ORVANE_LAUNCHER_APP_WINDOW_WIN32_H

#include <windows.h>

namespace launcher {

struct AppState;
class Pipeline;

// What the window procedure reads and writes; it must outlive the window.
struct WindowContext {
  AppState* app = nullptr;
  Pipeline* pipeline = nullptr;
  // Set when the window's pixels must be drawn again although the UI did not change (the window
  // was uncovered or resized).
  bool needs_present = true;
  // Set when a device came or went (WM_DEVICECHANGE): the frame loop asks again whether a
  // controller is connected.
  bool devices_changed = false;
};

inline constexpr DWORD kWindowStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;  // no sizing border
inline constexpr DWORD kWindowExStyle = WS_EX_ACCEPTFILES;                       // files may be dropped
inline constexpr int kClientWidth = 1040;
inline constexpr int kClientHeight = 680;

// Registers the class and creates the window centred on the primary monitor's work area, sized
// for that monitor's DPI. Returns null on failure.
HWND CreateLauncherWindow(HINSTANCE instance, WindowContext* context);

// The scale the window draws at on its monitor: its DPI scale, or less where the window would not
// fit the monitor's work area at that (FittingScale).
float WindowScale(HWND window);

}  // namespace launcher

#endif
