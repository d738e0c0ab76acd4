// Which screen the content area shows this frame, and the made-up build views of --ui-preview.
#ifndef ORVANE_LAUNCHER_MODEL_SCREEN_ROUTING_H
#define ORVANE_LAUNCHER_MODEL_SCREEN_ROUTING_H

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "launcher/model/build_pace.h"
#include "launcher/pipeline/pipeline.h"

namespace launcher {

struct LauncherModel;
struct UiState;

enum class Screen { Build, Wizard, Home };

// What the build screen is given each frame.
struct BuildScreenView {
  std::vector<StepStatus> steps;
  bool running = false;
  bool finished = false;
  bool succeeded = false;
  std::string error;
};

struct ScreenRoute {
  Screen screen = Screen::Home;
  bool preview_view = false;  // the build screen shows MakePreviewView instead of the pipeline
};

// The wizard's step that shows the DLC slot.
inline constexpr std::int32_t kDlcWizardStep = 2;

// The screen the state routes to, without changing anything.
Screen ScreenFor(const UiState& ui, const LauncherModel& model, bool build_running, bool build_finished);

// The wizard is on screen at its DLC step.
bool ShowsDlcStep(const UiState& ui, const LauncherModel& model, bool build_running, bool build_finished);

// Chooses the screen from the state. A wizard preview (0 to 3) also pins the wizard's step and
// setup_again every frame, so the chosen step stays on screen.
ScreenRoute RouteScreen(UiState& ui, const LauncherModel& model, bool build_running, bool build_finished);

// The last step that is running or failed, if any: the build screen's current step.
std::optional<std::size_t> CurrentStep(const std::vector<StepStatus>& steps);

// A copy of the pipeline's state for the build screen.
BuildScreenView MakeBuildScreenView(const Pipeline& pipeline);

// The preview of a build whose first download found no connection.
inline constexpr std::int32_t kDownloadFailedPreview = 9;

// The made-up build view for preview 5 and above, built from a fresh copy of the real rows.
BuildScreenView MakePreviewView(std::vector<StepStatus> steps, std::int32_t preview);

// The time line of a made-up running view, as a build at its pace would show it.
std::string PreviewTimeLine(const BuildScreenView& view, std::chrono::steady_clock::time_point now);

}  // namespace launcher

#endif
