// The six steps of a build by name, and the row the screens show for each.
#ifndef ORVANE_LAUNCHER_PIPELINE_STEP_STATUS_H
#define ORVANE_LAUNCHER_PIPELINE_STEP_STATUS_H

#include <cstddef>
#include <cstdint>
#include <string>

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

struct StepStatus {
  std::string title;
  StepState state = StepState::Pending;
  std::string detail;
  float progress = 0.0f;  // 0 to 1, or -1 for indeterminate
};

// The row's fixed title.
const char* StepTitle(StepIndex step);

}  // namespace launcher

#endif
