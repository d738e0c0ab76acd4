// Moving a finished file into place.
#ifndef ORVANE_LAUNCHER_PLATFORM_MOVE_FILE_H
#define ORVANE_LAUNCHER_PLATFORM_MOVE_FILE_H

#include <filesystem>

namespace launcher {

// Renames `from` to `to`, replacing a file already at `to`; across volumes the file is copied and
// the original removed. False when it could not be done (`from` is then still there).
bool MoveReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace launcher

#endif
