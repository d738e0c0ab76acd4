#include <windows.h>

#include <string>

#include "launcher/platform/debug_log.h"
#include "launcher/platform/utf8.h"
#include "launcher/platform/wide_text_win32.h"

namespace launcher {

void DebugLog(std::string_view line) {
  // An exception's text may be in the ANSI code page rather than UTF-8; its odd bytes are shown
  // as U+FFFD instead of losing the whole line.
  OutputDebugStringW((L"orvane: " + WideFromUtf8(DisplayUtf8(line)) + L"\n").c_str());
}

}  // namespace launcher
