#include "launcher/app/window_win32.h"

#include <dwmapi.h>
#include <shellapi.h>

#include <string>

#include "imgui_impl_win32.h"
#include "launcher/model/app_state.h"
#include "launcher/model/window_scale.h"
#include "launcher/pipeline/pipeline.h"
#include "launcher/platform/wide_text_win32.h"
#include "launcher/version.h"

// The backend declares its handler commented out, so that windows.h stays out of its header.
extern IMGUI_IMPL_API LRESULT ImGui_ImplWin32_WndProcHandler(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

namespace launcher {
namespace {

constexpr wchar_t kClassName[] = L"OrvaneLauncher";

RECT WindowRectForClient(float scale) {
  RECT rect = {0, 0, static_cast<LONG>(kClientWidth * scale), static_cast<LONG>(kClientHeight * scale)};
  AdjustWindowRectEx(&rect, kWindowStyle, FALSE, kWindowExStyle);
  return rect;
}

PixelSize SizeOf(const RECT& rect) { return {rect.right - rect.left, rect.bottom - rect.top}; }

// The scale at `dpi_scale` on a monitor with this work area (see FittingScale).
float ScaleFor(float dpi_scale, const RECT& work) {
  return FittingScale(dpi_scale, SizeOf(work), [](float scale) { return SizeOf(WindowRectForClient(scale)); });
}

RECT WorkAreaOf(HMONITOR monitor) {
  MONITORINFO info = {};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(monitor, &info)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
  return info.rcWork;
}

int CentredStart(LONG work_start, LONG work_size, LONG window_size) {
  const LONG half = (work_size - window_size) / 2;
  return half > 0 ? work_start + half : work_start;
}

// Each path's length is asked first: a fixed buffer would cut a long path short, and the cut
// path would then be classified as another, missing one.
std::wstring DroppedPath(HDROP drop, UINT index) {
  const UINT length = DragQueryFileW(drop, index, nullptr, 0);
  if (length == 0) return {};
  std::wstring path(length + 1, L'\0');
  const UINT copied = DragQueryFileW(drop, index, path.data(), length + 1);
  path.resize(copied);
  return path;
}

void OnDropFiles(WindowInbox& inbox, HDROP drop) {
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  std::lock_guard<std::mutex> guard(inbox.dropped_lock);
  for (UINT i = 0; i < count; ++i) {
    std::wstring path = DroppedPath(drop, i);
    if (!path.empty()) inbox.dropped_paths.emplace_back(std::move(path));
  }
  DragFinish(drop);
}

void OnDpiChanged(HWND window, WindowInbox& inbox, WPARAM wparam, LPARAM lparam) {
  const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
  const float scale =
      ScaleFor(HIWORD(wparam) / 96.0f, WorkAreaOf(MonitorFromRect(suggested, MONITOR_DEFAULTTONEAREST)));
  inbox.pending_scale = scale;
  const RECT size = WindowRectForClient(scale);
  SetWindowPos(window, nullptr, suggested->left, suggested->top, size.right - size.left, size.bottom - size.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

bool ConfirmCloseDuringBuild(HWND window) {
  return MessageBoxW(window, L"A build is running. Stop it and close? It continues where it stopped next time.",
                     L"Orvane", MB_ICONQUESTION | MB_YESNO) == IDYES;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (ImGui_ImplWin32_WndProcHandler(window, message, wparam, lparam)) return 1;
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* context = reinterpret_cast<WindowContext*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (context == nullptr) return DefWindowProcW(window, message, wparam, lparam);  // before WM_NCCREATE
  WindowInbox& inbox = context->app->inbox;
  switch (message) {
    case WM_SIZE:
      if (wparam != SIZE_MINIMIZED) {
        inbox.pending_width = LOWORD(lparam);
        inbox.pending_height = HIWORD(lparam);
      }
      return 0;
    case WM_CLOSE:
      if (context->pipeline->running.load() && !ConfirmCloseDuringBuild(window)) return 0;
      break;  // default handling destroys the window
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_GETMINMAXINFO: {
      // During a DPI change the window is resized before the frame loop takes the new scale; the
      // minimum must already be the new one, or moving to a lower DPI keeps the old, larger size.
      const float scale = inbox.pending_scale > 0 ? inbox.pending_scale : context->app->ui.scale;
      auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
      info->ptMinTrackSize.x = static_cast<LONG>(720 * scale);
      info->ptMinTrackSize.y = static_cast<LONG>(600 * scale);
      return 0;
    }
    case WM_DROPFILES:
      OnDropFiles(inbox, reinterpret_cast<HDROP>(wparam));
      return 0;
    case WM_PAINT:
      context->needs_present = true;
      break;  // default handling validates the window; the next frame draws it
    case WM_DPICHANGED:
      OnDpiChanged(window, inbox, wparam, lparam);
      return 0;
    case WM_DEVICECHANGE:
      context->devices_changed = true;
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

HWND CreateLauncherWindow(HINSTANCE instance, WindowContext* context) {
  WNDCLASSEXW window_class = {};
  window_class.cbSize = sizeof(window_class);
  window_class.style = CS_CLASSDC;
  window_class.lpfnWndProc = WindowProc;
  window_class.hInstance = instance;
  window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.lpszClassName = kClassName;
  // A second window of the same process (the tests make several) finds the class registered.
  if (RegisterClassExW(&window_class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;

  RECT work = {};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const float scale =
      ScaleFor(ImGui_ImplWin32_GetDpiScaleForMonitor(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY)), work);
  const RECT rect = WindowRectForClient(scale);
  const LONG width = rect.right - rect.left;
  const LONG height = rect.bottom - rect.top;
  const int left = CentredStart(work.left, work.right - work.left, width);
  const int top = CentredStart(work.top, work.bottom - work.top, height);

  const std::wstring title = WideFromUtf8(std::string("Orvane ") + LauncherVersion + " - Ravenfall II");
  HWND window = CreateWindowExW(kWindowExStyle, kClassName, title.c_str(), kWindowStyle, left, top, width, height,
                                nullptr, nullptr, instance, context);
  if (window == nullptr) return nullptr;
  const BOOL dark = TRUE;
  DwmSetWindowAttribute(window, 20 /* DWMWA_USE_IMMERSIVE_DARK_MODE */, &dark, sizeof(dark));
  return window;
}

float WindowScale(HWND window) {
  return ScaleFor(ImGui_ImplWin32_GetDpiScaleForHwnd(window),
                  WorkAreaOf(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)));
}

}  // namespace launcher
