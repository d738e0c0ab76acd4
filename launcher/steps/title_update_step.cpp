// Step 3 of every build: default.xexp, the executable's patch, taken out of Title Update #2 and
// put next to default.xex. The file is written whole under a temporary name and renamed into
// place, so that a rebuild may trust its existence alone.
#include <string>

#include "launcher/content/game_folder.h"
#include "launcher/content/stfs_extract.h"
#include "launcher/steps/all_steps.h"
#include "launcher/steps/marker_file.h"

namespace launcher {

bool TitleUpdateStep(const BuildRequest& request, StepReporter& report, const StepServices&) {
  report.SetRunning(kTitleUpdateStep);
  const std::filesystem::path target = GameFolder(request.install_dir) / "default.xexp";
  // A rebuild of the installed game brings no package: the patch of an earlier build stands.
  if (request.title_update.path.empty()) {
    if (MarkerExists(target)) {
      report.MarkSkipped(kTitleUpdateStep, "Already applied.");
      return true;
    }
    report.Fail(kTitleUpdateStep, "Title Update #2 is missing. Add it again and build.");
    return false;
  }
  // Extracted again on every build that has a package: it is small, and what is in place may come
  // from another package.
  std::string error;
  if (!ExtractStfsFile(request.title_update.path, "default.xexp", target, &error)) {
    report.Fail(kTitleUpdateStep, error);
    return false;
  }
  report.Log("Title Update #2: default.xexp extracted");
  report.SetState(kTitleUpdateStep, StepState::Done);
  return true;
}

}  // namespace launcher
