/*
 * Shows the session in a plain window and lets a timer drive it. RunGameWindow creates the window,
 * attaches the session pointer, starts the timer and pumps messages; WindowProc polls on each tick
 * and destroys the window when the session is done. Destruction, whether by the session or the
 * player, posts the quit message that ends the loop. The window only borrows the session, which
 * must outlive it.
 */
#include <windows.h>

#include <string>

#include "game_window_win32.h"

namespace rf2 {
namespace {

constexpr wchar_t kClassName[] = L"Rf2SampleGameWindow";
constexpr UINT_PTR kPollTimer = 1;
constexpr UINT kPollMilliseconds = 100;

// The first call measures, the second converts. Empty text returns early because
// MultiByteToWideChar treats a length of 0 as an error.
std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

// Null until RunGameWindow stores the pointer; CreateWindowExW already sends messages before that,
// hence the null checks in WindowProc.
GameSession* SessionOf(HWND window) { return reinterpret_cast<GameSession*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

void Paint(HWND window, const GameSession& session) {
  PAINTSTRUCT paint;
  // BeginPaint also marks the area as painted; without it Windows would keep sending WM_PAINT.
  HDC dc = BeginPaint(window, &paint);
  RECT area;
  GetClientRect(window, &area);
  InflateRect(&area, -16, -16);
  const std::wstring text = Wide(session.StatusText());
  // DT_NOPREFIX draws an ampersand in the title as it is instead of underlining the next letter.
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, DT_WORDBREAK | DT_NOPREFIX);
  EndPaint(window, &paint);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  GameSession* session = SessionOf(window);
  switch (message) {
    case WM_TIMER:
      if (session != nullptr && wparam == kPollTimer) {
        // Read before Poll, which may change it. The repaint erases the background, so no remains
        // of a longer text stay behind a shorter one.
        const bool notice_before = session->UpdateNoticeShown();
        const bool close = session->Poll(GameSession::Clock::now());
        if (session->UpdateNoticeShown() != notice_before) InvalidateRect(window, nullptr, TRUE);
        if (close) DestroyWindow(window);
      }
      return 0;
    case WM_PAINT:
      if (session != nullptr) {
        Paint(window, *session);
        return 0;
      }
      break;
    case WM_DESTROY:
      KillTimer(window, kPollTimer);
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

void RunGameWindow(GameSession& session) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW window_class = {};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = WindowProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A class brush may be a system colour index, which Windows expects with one added.
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  window_class.lpszClassName = kClassName;
  RegisterClassExW(&window_class);

  HWND window = CreateWindowExW(0, kClassName, Wide(session.Title()).c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, 560, 200, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) {
    // No desktop to show a window on: run the session all the same.
    session.Log("The window could not be created; running without one");
    while (!session.Poll(GameSession::Clock::now())) Sleep(kPollMilliseconds);
    return;
  }
  // Stored before the timer starts and the window shows, so the first tick and paint find the
  // session.
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&session));
  SetTimer(window, kPollTimer, kPollMilliseconds, nullptr);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);

  MSG message;
  // The comparison also ends the loop on -1, which GetMessageW returns on an error.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace rf2
