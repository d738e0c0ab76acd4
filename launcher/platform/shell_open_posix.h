// The POSIX side of shell_open.h, exposed for its tests: how a target is handed on.
#ifndef ORVANE_LAUNCHER_PLATFORM_SHELL_OPEN_POSIX_H
#define ORVANE_LAUNCHER_PLATFORM_SHELL_OPEN_POSIX_H

#include <filesystem>
#include <string>
#include <vector>

namespace launcher {

// Starts argv[0] (searched on PATH) with the arguments in `folder` (empty: ours), in a session of
// its own, and does not wait for it: it outlives the launcher and never becomes a zombie of ours.
// False when it could not be started.
bool SpawnDetached(const std::vector<std::string>& argv, const std::filesystem::path& folder);

// What OpenWithShell runs for a file: the file itself when it is an executable regular file,
// otherwise the desktop's opener with the file.
std::vector<std::string> OpenCommandFor(const std::filesystem::path& file);

}  // namespace launcher

#endif
