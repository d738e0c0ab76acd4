// Step 4 of every build: the accepted DLC packs copied into the game folder's "dlc", each under
// its table file name whatever the player's file was called. Each copy is written whole under a
// temporary name and renamed into place, so that a rebuild may keep what it finds there. Packs
// copied by earlier builds are never removed.
#include "launcher/steps/dlc_step.h"

#include <string>

#include "launcher/content/dlc_table.h"
#include "launcher/content/game_folder.h"
#include "launcher/steps/all_steps.h"
#include "launcher/steps/copy_failure_text.h"

namespace launcher {

// Each pack is in place, flushed, before its line is logged and the next is copied: when a later
// pack fails, the log names exactly the packs the game folder holds. There are at most four, so
// overlapping one's flush with the next one's copy would save little.
bool CopyDlcPacks(const std::vector<Verdict>& dlc, DestinationWriter& game, StepReporter& report) {
  game.CreateFolders("dlc");  // a failure here shows at the first copy
  for (const Verdict& pack : dlc) {
    // The router fills only rows 0 to 3; anything else is a fault the pipeline words.
    const DlcRow& row = DlcTable.at(static_cast<std::size_t>(pack.dlc_slot));
    const WriteStatus copied =
        game.CopyFileInto(pack.path, std::filesystem::path("dlc") / std::string(row.file_name), {}, {});
    if (!copied.ok()) {
      report.Fail(kDlcStep, CopyFailureText(copied));
      return false;
    }
    report.Log("DLC added: " + std::string(row.display_name));
  }
  return true;
}

bool DlcStep(const BuildRequest& request, StepReporter& report, const StepServices&) {
  report.SetRunning(kDlcStep);
  if (request.dlc.empty()) {
    report.MarkSkipped(kDlcStep, request.rebuild_installed ? "Kept as installed." : "None added (optional).");
    return true;
  }
  DestinationWriter game(GameFolder(request.install_dir));
  if (!CopyDlcPacks(request.dlc, game, report)) return false;
  report.SetState(kDlcStep, StepState::Done);
  return true;
}

}  // namespace launcher
