// A depth-limited walk of a folder for the router's searches. Depth 0 is directly in the folder.
// Only real folders are entered (never links or junctions), entries that cannot be opened are
// skipped, and each folder's entries are visited in name order so that "first" and "later" mean
// the same on every file system.
#ifndef ORVANE_LAUNCHER_CONTENT_BOUNDED_WALK_H
#define ORVANE_LAUNCHER_CONTENT_BOUNDED_WALK_H

#include <filesystem>
#include <functional>

namespace launcher {

// Calls `visit` for every entry at depth 0 to `max_depth`, a folder's own entry before its
// contents. Stops early when `visit` returns true; returns whether it did.
bool WalkBounded(const std::filesystem::path& folder, int max_depth,
                 const std::function<bool(const std::filesystem::path& entry)>& visit);

}  // namespace launcher

#endif
