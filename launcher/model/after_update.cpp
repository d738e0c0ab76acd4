/*
 * Chooses the follow-up to a launcher update from the model, the pipeline and the updater's state,
 * then starts it. The decision is kept apart from its execution and changes nothing itself, so it
 * can be asked again each frame until it is something other than Wait.
 */
#include "launcher/model/after_update.h"

#include "launcher/model/launcher_model.h"
#include "launcher/pipeline/pipeline.h"
#include "launcher/pipeline/rebuild_installed.h"
#include "launcher/update/version_compare.h"
#include "launcher/version.h"

namespace launcher {

AfterUpdateAction DecideAfterUpdate(const LauncherModel& model, bool build_running, UpdateState update_state,
                                    bool can_rebuild_installed) {
  if (model.auto_action_done || (!model.update_requested && !model.updated_restart) || build_running) {
    return AfterUpdateAction::Wait;
  }
  // Tested before the rebuild, so with both options set a found update is installed first.
  if (update_state == UpdateState::UpdateAvailable && model.update_requested) return AfterUpdateAction::StartInstall;
  // A restart after an update doesn't wait for the check.
  if (model.updated_restart || update_state == UpdateState::UpToDate || update_state == UpdateState::CheckFailed) {
    const bool older =
        !model.installed_version.empty() && CompareVersions(LauncherVersion, model.installed_version) > 0;
    return older && can_rebuild_installed ? AfterUpdateAction::Rebuild : AfterUpdateAction::Nothing;
  }
  return AfterUpdateAction::Wait;  // the check is still to come or still running
}

void TakeAfterUpdateAction(LauncherModel& model, Pipeline& pipeline, SelfUpdater& updater) {
  const AfterUpdateAction action =
      DecideAfterUpdate(model, pipeline.running.load(), updater.State(), CanRebuildInstalled(model));
  if (action == AfterUpdateAction::Wait) return;
  // Set for Nothing as well, so later frames get Wait and no action starts twice.
  model.auto_action_done = true;
  if (action == AfterUpdateAction::StartInstall) updater.StartInstall();
  if (action == AfterUpdateAction::Rebuild) StartRebuildInstalled(model.settings.install, pipeline);
}

}  // namespace launcher
