// Step 4 of every build: the accepted DLC packs copied into the game folder's "dlc", each under
// its table file name whatever the player's file was called. Each copy is written whole under a
// temporary name and renamed into place, so that a rebuild may keep what it finds there. Packs
// copied by earlier builds are never removed.
#include <string>
#include <vector>

#include "launcher/content/dlc_table.h"
#include "launcher/content/game_folder.h"
#include "launcher/platform/destination_writer.h"
#include "launcher/steps/all_steps.h"
#include "launcher/steps/copy_failure_text.h"

namespace launcher {

bool DlcStep(const BuildRequest& request, StepReporter& report, const StepServices&) {
  report.SetRunning(kDlcStep);
  if (request.dlc.empty()) {
    report.MarkSkipped(kDlcStep, request.rebuild_installed ? "Kept as installed." : "None added (optional).");
    return true;
  }
  DestinationWriter writer(GameFolder(request.install_dir));
  writer.CreateFolders("dlc");  // a failure here shows at the first copy
  // A pack is flushed and renamed while the next is copied, and logged once all are in place.
  std::vector<std::string> handed;
  WriteStatus status;
  for (const Verdict& dlc : request.dlc) {
    // The router fills only rows 0 to 3; anything else is a fault the pipeline words.
    const DlcRow& row = DlcTable.at(static_cast<std::size_t>(dlc.dlc_slot));
    status = writer.CopyFileLater(dlc.path, std::filesystem::path("dlc") / std::string(row.file_name), {}, {});
    if (!status.ok()) break;
    handed.emplace_back(row.display_name);
  }
  const WriteStatus committed = writer.WaitForCommits();
  if (committed.ok()) {
    for (const std::string& name : handed) report.Log("DLC added: " + name);
  }
  if (!status.ok() || !committed.ok()) {
    const WriteStatus& failed = status.ok() ? committed : status;
    report.Fail(kDlcStep, CopyFailureText(failed));
    return false;
  }
  report.SetState(kDlcStep, StepState::Done);
  return true;
}

}  // namespace launcher
