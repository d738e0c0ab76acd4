// Lines for developers only: what went wrong in words a player cannot act on (an exception's
// text, for example). The player reads a sentence of ours instead. On Windows the line goes to
// the debugger (OutputDebugStringW, visible in DebugView); elsewhere to standard error.
#ifndef ORVANE_LAUNCHER_PLATFORM_DEBUG_LOG_H
#define ORVANE_LAUNCHER_PLATFORM_DEBUG_LOG_H

#include <string_view>

namespace launcher {

// One line of UTF-8, without its line end. Safe to call from any thread.
void DebugLog(std::string_view line);

}  // namespace launcher

#endif
