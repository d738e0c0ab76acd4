/*
 * Hands over the dropped paths and empties the list under its lock; during a build they are
 * discarded instead.
 */
#include "launcher/app/dropped_paths.h"

#include "launcher/app/app_state.h"

namespace launcher {

std::vector<std::filesystem::path> TakeDroppedPaths(AppState& app, bool build_running) {
  std::vector<std::filesystem::path> taken;
  std::lock_guard<std::mutex> guard(app.dropped_lock);
  if (!build_running) taken.swap(app.dropped_paths);
  app.dropped_paths.clear();
  return taken;
}

}  // namespace launcher
