// What each frame takes in before it draws: the paths dropped on the window go to the classifier
// (or are discarded while a build runs), finished classifications go into the content slots, and
// what the slots alone do not tell the player becomes the wizard's notice.
#ifndef ORVANE_LAUNCHER_MODEL_FRAME_INPUTS_H
#define ORVANE_LAUNCHER_MODEL_FRAME_INPUTS_H

#include "launcher/content/expected_digests.h"

namespace launcher {

struct AppState;

// A drop ends the notice of the last one. While the wizard shows its DLC step a dropped folder is
// searched for DLC (ClassifyOnDlcStep). A result that fits no slot leaves its message as the
// notice; a single DLC package that filled its row while another step shows leaves "Added to the
// DLC step: " and the pack's name.
void TakeFrameInputs(AppState& app, bool build_running, bool build_finished, const ExpectedDigests& digests);

}  // namespace launcher

#endif
