// The one-time action after a launcher update: install a found update (--update) or rebuild an
// installed game that an older launcher built (--updated, or --update once the check is done).
#ifndef ORVANE_LAUNCHER_MODEL_AFTER_UPDATE_H
#define ORVANE_LAUNCHER_MODEL_AFTER_UPDATE_H

#include "launcher/update/self_updater.h"

namespace launcher {

struct LauncherModel;
class Pipeline;

enum class AfterUpdateAction {
  Wait,          // not taken yet: ask again next frame
  Nothing,       // taken; nothing to do
  StartInstall,  // taken; install the update that was found
  Rebuild,       // taken; rebuild the installed game
};

AfterUpdateAction DecideAfterUpdate(const LauncherModel& model, bool build_running, UpdateState update_state,
                                    bool can_rebuild_installed);

// Decides and carries the decision out; called once per frame.
void TakeAfterUpdateAction(LauncherModel& model, Pipeline& pipeline, SelfUpdater& updater);

}  // namespace launcher

#endif
