/*
 * Swaps the shared list out instead of copying it, so the lock is held briefly and no path is
 * delivered twice.
 */
#include "launcher/model/dropped_paths.h"

#include "launcher/model/window_inbox.h"

namespace launcher {

std::vector<std::filesystem::path> TakeDroppedPaths(WindowInbox& inbox, bool build_running) {
  std::vector<std::filesystem::path> taken;
  std::lock_guard<std::mutex> guard(inbox.dropped_lock);
  if (!build_running) taken.swap(inbox.dropped_paths);
  inbox.dropped_paths.clear();
  return taken;
}

}  // namespace launcher
