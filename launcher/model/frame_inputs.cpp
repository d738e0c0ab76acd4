/*
 * Joins the window's inbox, the classifier and the wizard's notice once per frame. Drops are
 * queued before results are collected, so a task that finishes very quickly can already fill its
 * slot in the same frame.
 */
#include "launcher/model/frame_inputs.h"

#include <string>

#include "launcher/content/dlc_table.h"
#include "launcher/model/app_state.h"
#include "launcher/model/classifications.h"
#include "launcher/model/dropped_paths.h"
#include "launcher/model/screen_routing.h"

namespace launcher {
namespace {

// Needs a pack that Apply has placed, as those in dlc_packs are: its dlc_slot was checked against
// the DLC rows and can serve as an index.
std::string PackName(const Verdict& pack) {
  return std::string(DlcTable[static_cast<std::size_t>(pack.dlc_slot)].display_name);
}

}  // namespace

void TakeFrameInputs(AppState& app, bool build_running, bool build_finished, const ExpectedDigests& digests) {
  UiState& ui = app.ui;
  const bool dlc_step = ShowsDlcStep(ui, app.model, build_running, build_finished);
  const std::vector<std::filesystem::path> dropped = TakeDroppedPaths(app.inbox, build_running);
  if (!dropped.empty()) ui.notice.reset();  // the new drop gets its own answer
  for (const std::filesystem::path& path : dropped) {
    if (dlc_step) {
      AddDroppedOnDlcStep(app.model, path, digests);
    } else {
      Add(app.model, path, false, digests);
    }
  }
  // A player who dropped something expects an answer even when no slot on screen shows it.
  const Collected collected = CollectClassifications(app.model);
  if (!collected.dlc_packs.empty() && !dlc_step) {
    std::string names;
    for (const Verdict& pack : collected.dlc_packs) names += (names.empty() ? "" : ", ") + PackName(pack);
    ui.notice = SlotNotice{"Added to the DLC step: " + names, false, ui.wizard_step};
  }
  // There is one notice, so the last unplaced message wins, also over the pack names set above.
  for (const Verdict& unplaced : collected.unplaced) ui.notice = SlotNotice{unplaced.message, true, ui.wizard_step};
}

}  // namespace launcher
