// The steps whose work this build of the launcher does not have yet. Each stops the build at its
// own row with a sentence the player can read, and is removed when the real step arrives in its
// own folder (see build_steps.h).
#include "launcher/pipeline/build_steps.h"

namespace launcher {
namespace {

constexpr const char* kUnbuiltStep = "This build of Orvane cannot do this step yet.";

bool Unbuilt(StepIndex step, StepReporter& report) {
  report.SetRunning(step);
  report.Fail(step, kUnbuiltStep);
  return false;
}

}  // namespace

bool GameStep(const BuildRequest&, StepReporter& report, const StepServices&) { return Unbuilt(kGameStep, report); }

bool TitleUpdateStep(const BuildRequest&, StepReporter& report, const StepServices&) {
  return Unbuilt(kTitleUpdateStep, report);
}

bool DlcStep(const BuildRequest&, StepReporter& report, const StepServices&) { return Unbuilt(kDlcStep, report); }

}  // namespace launcher
