// The game's entry on Windows: a window unless --no-window says otherwise.
#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

#include "game_window_win32.h"
#include "run_game.h"

namespace {

// With -1 the size includes the terminator: "rf2" measures 4 and is cut back to 3. Size 1 is empty
// text and 0 a failure; both give an empty string.
std::string Utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
  bytes.resize(static_cast<std::size_t>(size - 1));
  return bytes;
}

// CommandLineToArgvW returns pointers and strings in one block, so a single LocalFree releases
// them all.
struct LocalMemoryFree {
  void operator()(wchar_t** memory) const { LocalFree(memory); }
};

std::vector<std::string> Arguments() {
  int count = 0;
  const std::unique_ptr<wchar_t*, LocalMemoryFree> words(CommandLineToArgvW(GetCommandLineW(), &count));
  std::vector<std::string> arguments;
  for (int i = 1; words && i < count; ++i) arguments.push_back(Utf8(words.get()[i]));
  return arguments;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Stays false, so with --no-window only the session's own Poll ends the run.
  const std::atomic<bool> never_stop{false};
  return rf2::RunGame(Arguments(), rf2::RunGameWindow, never_stop);
}
