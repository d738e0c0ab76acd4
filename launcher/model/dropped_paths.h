#ifndef ORVANE_LAUNCHER_MODEL_DROPPED_PATHS_H
#define ORVANE_LAUNCHER_MODEL_DROPPED_PATHS_H

#include <filesystem>
#include <vector>

namespace launcher {

struct WindowInbox;

// Empties the list the window procedure fills, under its lock. While a build runs the paths are
// discarded (a build's inputs cannot change); otherwise they are returned in drop order.
std::vector<std::filesystem::path> TakeDroppedPaths(WindowInbox& inbox, bool build_running);

}  // namespace launcher

#endif
