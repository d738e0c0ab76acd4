/*
 * Picks the screen from the preview number, the build flags and the install state, and fills the
 * view the build screen draws. ScreenFor holds the order of precedence and changes nothing;
 * ShowsDlcStep and RouteScreen both ask it, and only RouteScreen writes to the UI state. A build
 * view is filled either from the pipeline or, for a preview, from rows whose states are made up
 * here.
 */
#include "launcher/model/screen_routing.h"

#include "launcher/model/launcher_model.h"
#include "launcher/model/ui_state.h"
#include "launcher/tools/download_messages.h"
#include "launcher/tools/tool_table.h"

namespace launcher {

// The first matching line wins: a preview beats a build, and a build beats the install state. Any
// negative preview counts as none, so -1 and -7 both fall through to the build flags.
Screen ScreenFor(const UiState& ui, const LauncherModel& model, bool build_running, bool build_finished) {
  if (ui.preview >= 5) return Screen::Build;
  if (ui.preview == 4) return Screen::Home;
  if (ui.preview >= 0) return Screen::Wizard;
  if (build_running || build_finished) return Screen::Build;
  if (model.installed_version.empty() || ui.setup_again) return Screen::Wizard;
  return Screen::Home;
}

bool ShowsDlcStep(const UiState& ui, const LauncherModel& model, bool build_running, bool build_finished) {
  // A wizard preview names the step itself, because wizard_step may still hold an older value
  // until RouteScreen has pinned it.
  const std::int32_t step = ui.preview >= 0 && ui.preview <= 3 ? ui.preview : ui.wizard_step;
  return ScreenFor(ui, model, build_running, build_finished) == Screen::Wizard && step == kDlcWizardStep;
}

ScreenRoute RouteScreen(UiState& ui, const LauncherModel& model, bool build_running, bool build_finished) {
  const Screen screen = ScreenFor(ui, model, build_running, build_finished);
  if (ui.preview >= 0 && ui.preview <= 3) {
    ui.wizard_step = ui.preview;
    ui.setup_again = true;
  }
  return {screen, ui.preview >= 5};
}

std::optional<std::size_t> CurrentStep(const std::vector<StepStatus>& steps) {
  std::optional<std::size_t> current;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // The loop goes on after a match, so a later row wins: with row 1 failed and row 4 running,
    // the result is 4.
    if (steps[i].state == StepState::Running || steps[i].state == StepState::Failed) current = i;
  }
  return current;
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
    // With the game at row 1 and the compile at row 4, six rows become Done, Skipped, Done, Done,
    // Pending, Pending. The branches below change only what differs from that.
    steps[i].state = i == kGameStep ? StepState::Skipped : i < kBuildStep ? StepState::Done : StepState::Pending;
  }
  std::string failure = "Building Orvane failed (see the log).";
  // The rows come from the caller, so a list too short to hold the compile row must not be indexed
  // there.
  const bool has_build_row = steps.size() > kBuildStep;
  if (preview == 5) {
    if (has_build_row) {
      steps[kBuildStep].state = StepState::Running;
      steps[kBuildStep].progress = 0.42f;
      steps[kBuildStep].detail = "Compiling: step 241 of 563";
      steps[kBuildStep].work = WorkAmount{WorkUnit::CompileSteps, 241, 563};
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
  } else if (preview == kDownloadFailedPreview) {
    // The first tool's download found no connection: the longest address a player meets.
    failure = NoConnectionMessage(BuiltInToolTable().llvm.url);
    // Undoes the states set above: when the first download fails, no later step has begun.
    for (std::size_t i = 0; i < steps.size(); ++i) steps[i].state = StepState::Pending;
    if (!steps.empty()) {
      steps[kToolchainStep].state = StepState::Failed;
      steps[kToolchainStep].detail = failure;
    }
    view.finished = true;
  } else {
    // Any other number, such as 12, gives a build that ended without success and has no failed
    // row.
    view.finished = true;
  }
  view.steps = std::move(steps);
  // Set for every preview, even the running and the successful one; the flags tell how the build
  // went.
  view.error = failure;
  return view;
}

std::string PreviewTimeLine(const BuildScreenView& view, std::chrono::steady_clock::time_point now) {
  // The made-up run began six minutes and forty seconds ago, and its compile did 20 steps in the
  // last twelve seconds.
  std::vector<StepStatus> first = view.steps;
  std::vector<StepStatus> earlier = view.steps;
  for (std::size_t i = 0; i < view.steps.size(); ++i) {
    first[i].work.done = 0;
    // For preview 5 the compile row counts 0 in first, 221 in earlier and 241 in the view itself.
    // Rows below 20 keep their count, so none drops under zero.
    if (earlier[i].work.done >= 20) earlier[i].work.done -= 20;
  }
  BuildPace pace;
  // Observed from the oldest moment to the newest, as a live build would be.
  pace.Observe(view.running, first, now - std::chrono::seconds(400));
  pace.Observe(view.running, earlier, now - std::chrono::seconds(12));
  pace.Observe(view.running, view.steps, now);
  return pace.Line(now);
}

}  // namespace launcher
