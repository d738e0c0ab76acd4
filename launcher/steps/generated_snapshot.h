// The recompiler rewrites every file it generates, changed or not. Ninja decides by modification
// time, so without help it would recompile all of them. A snapshot taken before the recompile lets
// the unchanged ones get their old times back, and Ninja then rebuilds only what really changed.
#ifndef ORVANE_LAUNCHER_STEPS_GENERATED_SNAPSHOT_H
#define ORVANE_LAUNCHER_STEPS_GENERATED_SNAPSHOT_H

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "launcher/steps/step_services.h"

namespace launcher {

struct SnapshotEntry {
  std::string sha256;  // 64 uppercase hexadecimal characters; empty when unreadable
  std::filesystem::file_time_type last_write = std::filesystem::file_time_type::min();  // min when unreadable
};

// Full path to entry, in path order.
using Snapshot = std::map<std::filesystem::path, SnapshotEntry>;

// Every regular file under folder, recursively; a walking error ends the walk quietly.
Snapshot SnapshotFiles(const std::filesystem::path& folder, const HashFileFn& hash);

// Gives every file that still holds the bytes it held in the snapshot its old modification time
// back, and returns how many that were. Files that are gone or changed are left as they are.
std::uint32_t RestoreUnchanged(const Snapshot& snapshot, const HashFileFn& hash);

}  // namespace launcher

#endif
