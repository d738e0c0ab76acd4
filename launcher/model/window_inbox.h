// What the window procedure hands to the frame loop: a new DPI scale or client size to apply at
// the next frame, and the paths dropped on the window. Only the dropped paths are guarded: the
// window procedure and the frame loop both run on the UI thread, but drops are handed over under
// the lock all the same so that the hand-over stays safe if that ever changes.
#ifndef ORVANE_LAUNCHER_MODEL_WINDOW_INBOX_H
#define ORVANE_LAUNCHER_MODEL_WINDOW_INBOX_H

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <vector>

namespace launcher {

struct WindowInbox {
  float pending_scale = 0.0f;       // 0: no change
  std::uint32_t pending_width = 0;  // 0: no change
  std::uint32_t pending_height = 0;
  std::vector<std::filesystem::path> dropped_paths;
  std::mutex dropped_lock;
};

}  // namespace launcher

#endif
