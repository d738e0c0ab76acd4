#include "launcher/model/screen_routing.h"

#include "launcher/model/launcher_model.h"
#include "launcher/model/ui_state.h"

namespace launcher {

ScreenRoute RouteScreen(UiState& ui, const LauncherModel& model, bool build_running, bool build_finished) {
  if (ui.preview >= 5) return {Screen::Build, true};
  if (ui.preview == 4) return {Screen::Home, false};
  if (ui.preview >= 0) {
    ui.wizard_step = ui.preview;
    ui.setup_again = true;
    return {Screen::Wizard, false};
  }
  if (build_running || build_finished) return {Screen::Build, false};
  if (model.installed_version.empty() || ui.setup_again) return {Screen::Wizard, false};
  return {Screen::Home, false};
}

BuildScreenView MakeBuildScreenView(const Pipeline& pipeline) {
  BuildScreenView view;
  view.steps = pipeline.CopySteps();
  view.running = pipeline.running.load();
  view.finished = pipeline.finished.load();
  view.succeeded = pipeline.succeeded.load();
  view.error = pipeline.CopyError();
  return view;
}

BuildScreenView MakePreviewView(std::vector<StepStatus> steps, std::int32_t preview) {
  BuildScreenView view;
  // The steps before the compile are done, the game's extraction found in place.
  for (std::size_t i = 0; i < steps.size(); ++i) {
    steps[i].state = i == kGameStep ? StepState::Skipped : i < kBuildStep ? StepState::Done : StepState::Pending;
  }
  const std::string failure = "Building Orvane failed (see the log).";
  const bool has_build_row = steps.size() > kBuildStep;
  if (preview == 5) {
    if (has_build_row) {
      steps[kBuildStep].state = StepState::Running;
      steps[kBuildStep].progress = 0.42f;
      steps[kBuildStep].detail = "Compiling: step 241 of 563";
    }
    view.running = true;
  } else if (preview == 6) {
    for (StepStatus& step : steps) step.state = StepState::Done;
    view.finished = true;
    view.succeeded = true;
  } else if (preview == 7) {
    if (has_build_row) {
      steps[kBuildStep].state = StepState::Failed;
      steps[kBuildStep].detail = failure;
    }
    view.finished = true;
  } else {
    view.finished = true;
  }
  view.steps = std::move(steps);
  view.error = failure;
  return view;
}

}  // namespace launcher
