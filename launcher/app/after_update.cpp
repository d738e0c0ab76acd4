/*
 * Chooses what follows an update request or a restart after an update: install, rebuild or
 * nothing. DecideAfterUpdate only reads state; TakeAfterUpdateAction can be called every frame,
 * since Wait changes nothing, and carries out the first other answer.
 */
#include "launcher/app/after_update.h"

#include "launcher/app/app_state.h"
#include "launcher/pipeline/pipeline.h"
#include "launcher/settings/install_state.h"
#include "launcher/update/version_compare.h"

namespace launcher {

AfterUpdateAction DecideAfterUpdate(const AppState& app, bool build_running, UpdateState update_state,
                                    bool can_rebuild_installed) {
  if (app.auto_action_done || (!app.update_requested && !app.updated_restart) || build_running) {
    return AfterUpdateAction::Wait;
  }
  // Tested first, so an update that was asked for wins over a rebuild even after an updated
  // restart.
  if (update_state == UpdateState::UpdateAvailable && app.update_requested) return AfterUpdateAction::StartInstall;
  if (app.updated_restart || update_state == UpdateState::UpToDate || update_state == UpdateState::CheckFailed) {
    // An empty installed version never counts as older.
    const bool older = !app.installed_version.empty() && CompareVersions(LauncherVersion, app.installed_version) > 0;
    return older && can_rebuild_installed ? AfterUpdateAction::Rebuild : AfterUpdateAction::Nothing;
  }
  return AfterUpdateAction::Wait;  // the check is still to come or still running
}

void TakeAfterUpdateAction(AppState& app, Pipeline& pipeline, SelfUpdater& updater) {
  const AfterUpdateAction action =
      DecideAfterUpdate(app, pipeline.running.load(), updater.State(), CanRebuildInstalled(app));
  if (action == AfterUpdateAction::Wait) return;
  // Set for Nothing as well: later calls then get Wait.
  app.auto_action_done = true;
  if (action == AfterUpdateAction::StartInstall) updater.StartInstall();
  if (action == AfterUpdateAction::Rebuild) StartRebuildInstalled(app, pipeline);
}

}  // namespace launcher
