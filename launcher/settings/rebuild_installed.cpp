#include "launcher/app/app_state.h"
#include "launcher/pipeline/pipeline.h"
#include "launcher/settings/folders.h"
#include "launcher/settings/install_state.h"

namespace launcher {

void StartRebuildInstalled(const AppState& app, Pipeline& pipeline) {
  BuildRequest request;  // no new user files: the steps work from what the install folder holds
  request.install_dir = app.settings.install;
  request.payload_dir = PayloadFolder();
  request.rebuild_installed = true;
  pipeline.Start(request);  // ignored while a build runs
}

}  // namespace launcher
