// Which screen the content area shows this frame, and the made-up build views of --ui-preview.
#ifndef ORVANE_LAUNCHER_MODEL_SCREEN_ROUTING_H
#define ORVANE_LAUNCHER_MODEL_SCREEN_ROUTING_H

#include <cstdint>
#include <string>
#include <vector>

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

// Chooses the screen from the state. A wizard preview (0 to 3) also pins the wizard's step and
// setup_again every frame, so the chosen step stays on screen.
ScreenRoute RouteScreen(UiState& ui, const LauncherModel& model, bool build_running, bool build_finished);

// A copy of the pipeline's state for the build screen.
BuildScreenView MakeBuildScreenView(const Pipeline& pipeline);

// The made-up build view for preview 5 and above, built from a fresh copy of the real rows.
BuildScreenView MakePreviewView(std::vector<StepStatus> steps, std::int32_t preview);

}  // namespace launcher

#endif
