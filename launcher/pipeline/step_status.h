// The row the screens show for each step: its title, state, detail and progress.
#ifndef ORVANE_LAUNCHER_PIPELINE_STEP_STATUS_H
#define ORVANE_LAUNCHER_PIPELINE_STEP_STATUS_H

#include <string>

#include "launcher/steps/step_index.h"
#include "launcher/steps/work_amount.h"

namespace launcher {

struct StepStatus {
  std::string title;
  StepState state = StepState::Pending;
  std::string detail;
  float progress = 0.0f;  // 0 to 1, or -1 for indeterminate
  WorkAmount work{};      // what the detail counts, if anything
};

}  // namespace launcher

#endif
