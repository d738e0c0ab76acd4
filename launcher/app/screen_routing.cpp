/*
 * Chooses which screen to show and fills the build screen's view. RouteScreen lets a preview
 * number outrank real state: 0 to 3 open that wizard step, 4 the home screen, 5 and up the build
 * screen, for which MakePreviewView stages 5 as running, 6 as succeeded and 7 as failed. A
 * negative number leaves the choice to the build flags, then to the installed version.
 * MakeBuildScreenView copies the live Pipeline instead.
 */
#include "launcher/app/screen_routing.h"

#include "launcher/app/app_state.h"

namespace launcher {

Route RouteScreen(AppState& app, bool build_running, bool build_finished) {
  if (app.preview >= 5) return {Screen::Build, true};
  if (app.preview == 4) return {Screen::Home, false};
  if (app.preview >= 0) {
    app.wizard_step = app.preview;
    app.setup_again = true;
    return {Screen::Wizard, false};
  }
  if (build_running || build_finished) return {Screen::Build, false};
  if (app.installed_version.empty() || app.setup_again) return {Screen::Wizard, false};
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
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // Six steps become Done, Skipped, Done, Done, Pending, Pending; the branches below then
    // restage step 4, or mark all steps Done for 6.
    steps[i].state = i == 1 ? StepState::Skipped : i < 4 ? StepState::Done : StepState::Pending;
  }
  const std::string failure = "Building Orvane failed (see the log).";
  if (preview == 5) {
    if (steps.size() > 4) {
      steps[4].state = StepState::Running;
      steps[4].progress = 0.42f;
      steps[4].detail = "Compiling: step 241 of 563";
    }
    view.running = true;
  } else if (preview == 6) {
    for (StepStatus& step : steps) step.state = StepState::Done;
    view.finished = true;
    view.succeeded = true;
  } else if (preview == 7) {
    if (steps.size() > 4) {
      steps[4].state = StepState::Failed;
      steps[4].detail = failure;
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
