// The one record every screen reads and writes, owned by the UI thread: the content model, the
// UI's own state and what the window procedure leaves for the frame loop.
#ifndef ORVANE_LAUNCHER_MODEL_APP_STATE_H
#define ORVANE_LAUNCHER_MODEL_APP_STATE_H

#include "launcher/model/launcher_model.h"
#include "launcher/model/ui_state.h"
#include "launcher/model/window_inbox.h"

namespace launcher {

struct AppState {
  LauncherModel model;
  UiState ui;
  WindowInbox inbox;
};

}  // namespace launcher

#endif
