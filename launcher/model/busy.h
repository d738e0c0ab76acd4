#ifndef ORVANE_LAUNCHER_MODEL_BUSY_H
#define ORVANE_LAUNCHER_MODEL_BUSY_H

#include "launcher/update/self_updater.h"

namespace launcher {

// Busy frames are drawn continuously (progress moves, results are collected at once); an idle
// launcher waits for input and uses no CPU.
inline bool IsBusy(bool build_running, bool classifications_pending, UpdateState update_state) {
  return build_running || classifications_pending || update_state == UpdateState::Checking ||
         update_state == UpdateState::Installing;
}

}  // namespace launcher

#endif
