// Whether the installed game runs: the install step waits for it to close before replacing its
// files.
//
// Windows holds a running program's file open, so an exclusive open of rf2.exe fails with a
// sharing violation. The POSIX layer has no such rule: there the game holds an exclusive flock on
// its own executable while it runs, and the check asks for the same lock.
#ifndef ORVANE_LAUNCHER_STEPS_GAME_IS_RUNNING_H
#define ORVANE_LAUNCHER_STEPS_GAME_IS_RUNNING_H

#include <filesystem>

namespace launcher {

// True only when install / "rf2.exe" exists and is held: Windows, opening it for writing with no
// sharing fails with ERROR_SHARING_VIOLATION (32); POSIX, a non-blocking exclusive flock fails
// with EWOULDBLOCK. Every other outcome (no such file, no access) is false.
bool GameIsRunning(const std::filesystem::path& install);

}  // namespace launcher

#endif
