// The one record every screen reads and writes, owned by the UI thread: the content model, the
// UI's own state and what the window procedure leaves for the frame loop.
#ifndef ORVANE_LAUNCHER_APP_APP_STATE_H
#define ORVANE_LAUNCHER_APP_APP_STATE_H

#include "launcher/app/launcher_model.h"
#include "launcher/app/window_inbox.h"
#include "launcher/ui/ui_state.h"

namespace launcher {

struct AppState {
  LauncherModel model;
  UiState ui;
  WindowInbox inbox;
};

}  // namespace launcher

#endif
