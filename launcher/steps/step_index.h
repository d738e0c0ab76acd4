// The six steps of a build by name and title, and the states a step's row goes through.
#ifndef ORVANE_LAUNCHER_STEPS_STEP_INDEX_H
#define ORVANE_LAUNCHER_STEPS_STEP_INDEX_H

#include <cstddef>
#include <cstdint>

namespace launcher {

// The steps in the order a build runs them; the value is the row's index everywhere (the step
// table, the reporter operations, the screens and the previews).
enum StepIndex : std::size_t {
  kToolchainStep = 0,  // "Download the build tools"
  kGameStep,           // "Extract the game"
  kTitleUpdateStep,    // "Apply Title Update #2"
  kDlcStep,            // "Add downloadable content"
  kBuildStep,          // "Recompile and build Orvane"
  kInstallStep,        // "Finish the install"
  kStepCount,
};

enum class StepState : std::int32_t { Pending = 0, Running = 1, Done = 2, Skipped = 3, Failed = 4 };

// The row's fixed title.
const char* StepTitle(StepIndex step);

}  // namespace launcher

#endif
