/*
 * Turns a step's index into the title of its row with one switch over the enum.
 */
#include "launcher/steps/step_index.h"

namespace launcher {

const char* StepTitle(StepIndex step) {
  switch (step) {
    case kToolchainStep:
      return "Download the build tools";
    case kGameStep:
      return "Extract the game";
    case kTitleUpdateStep:
      return "Apply Title Update #2";
    case kDlcStep:
      return "Add downloadable content";
    case kBuildStep:
      return "Recompile and build Orvane";
    case kInstallStep:
      return "Finish the install";
    case kStepCount:
      break;
  }
  // Reached by kStepCount and by a value outside the enum, so the result is never null.
  return "";
}

}  // namespace launcher
