// What each frame takes in before it draws: the paths dropped on the window go to the classifier
// (or are discarded while a build runs), finished classifications go into the content slots, and
// the message of a result that fits no slot becomes the wizard's notice for a few seconds.
#ifndef ORVANE_LAUNCHER_MODEL_FRAME_INPUTS_H
#define ORVANE_LAUNCHER_MODEL_FRAME_INPUTS_H

#include <chrono>

#include "launcher/content/expected_digests.h"

namespace launcher {

struct AppState;

// How long a notice stays; the next one replaces it at once.
inline constexpr std::chrono::seconds kNoticeDuration{6};

void TakeFrameInputs(AppState& app, bool build_running, const ExpectedDigests& digests,
                     std::chrono::steady_clock::time_point now);

}  // namespace launcher

#endif
