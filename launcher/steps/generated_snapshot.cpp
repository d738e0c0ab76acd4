/*
 * Pairs each regular file's hash with its modification time, then later hashes the files again and
 * puts the old time back where the hashes match.
 */
#include "launcher/steps/generated_snapshot.h"

#include <system_error>

namespace launcher {

Snapshot SnapshotFiles(const std::filesystem::path& folder, const HashFileFn& hash) {
  Snapshot snapshot;
  std::error_code walk;
  // A folder that does not exist sets walk at once, so the loop body is not entered and the
  // snapshot is empty.
  for (std::filesystem::recursive_directory_iterator it(folder, walk), end; !walk && it != end; it.increment(walk)) {
    std::error_code error;
    if (!it->is_regular_file(error)) continue;
    SnapshotEntry entry;
    entry.sha256 = hash(it->path(), {});
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(it->path(), error);
    if (!error) entry.last_write = time;
    snapshot.emplace(it->path(), std::move(entry));
  }
  return snapshot;
}

std::uint32_t RestoreUnchanged(const Snapshot& snapshot, const HashFileFn& hash) {
  std::uint32_t count = 0;
  for (const auto& [file, entry] : snapshot) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::status(file, error))) continue;  // gone since the snapshot
    if (hash(file, {}) != entry.sha256) continue;
    std::filesystem::last_write_time(file, entry.last_write, error);
    // A file whose time cannot be set is not counted, and the loop goes on.
    if (!error) ++count;
  }
  return count;
}

}  // namespace launcher
