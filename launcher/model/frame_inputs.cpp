#include "launcher/model/frame_inputs.h"

#include "launcher/model/app_state.h"
#include "launcher/model/classifications.h"
#include "launcher/model/dropped_paths.h"

namespace launcher {

void TakeFrameInputs(AppState& app, bool build_running, const ExpectedDigests& digests,
                     std::chrono::steady_clock::time_point now) {
  for (const std::filesystem::path& path : TakeDroppedPaths(app.inbox, build_running)) {
    Add(app.model, path, false, digests);
  }
  // A player who dropped something expects an answer even when it fits no slot.
  for (const Verdict& unplaced : CollectClassifications(app.model)) {
    app.ui.notice = unplaced.message;
    app.ui.notice_until = now + kNoticeDuration;
  }
}

}  // namespace launcher
