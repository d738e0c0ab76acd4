// The game's life from its command line to its exit code, the same on every platform; the
// platform entries (main_posix.cpp, main_win32.cpp) hand in what differs.
#ifndef RF2_RUN_GAME_H
#define RF2_RUN_GAME_H

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "game_session.h"

namespace rf2 {

// Runs the session until it should close; returns when it has. Empty: no window (headless).
using WindowLoopFn = std::function<void(GameSession& session)>;

// arguments: UTF-8, without the program name. stop: set from outside (a signal) to close the
// game as a player would. Returns 0 on a normal end, 2 for a wrong command line.
int RunGame(const std::vector<std::string>& arguments, const WindowLoopFn& window_loop, const std::atomic<bool>& stop);

}  // namespace rf2

#endif
