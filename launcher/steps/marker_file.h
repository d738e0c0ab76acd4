// Marker files: "ok" and a line end, left by a step when a piece of work is complete. Only their
// existence is ever tested, so a resumed build skips the piece at the cost of one status query.
#ifndef ORVANE_LAUNCHER_STEPS_MARKER_FILE_H
#define ORVANE_LAUNCHER_STEPS_MARKER_FILE_H

#include <filesystem>

namespace launcher {

// True when the path exists (a status that cannot be read counts as missing).
bool MarkerExists(const std::filesystem::path& marker);

// Writes the marker `name` into `folder` through the destination writer: whole, and in place of a
// link found there rather than through it. `folder` itself may be a link (a tool folder the player
// moved to another drive). False when it could not be written.
bool WriteMarker(const std::filesystem::path& folder, const std::filesystem::path& name);

}  // namespace launcher

#endif
