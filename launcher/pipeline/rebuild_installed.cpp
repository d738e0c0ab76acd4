/*
 * Looks up the payload folder afresh on each call and leaves running the build to the pipeline.
 */
#include "launcher/pipeline/rebuild_installed.h"

#include "launcher/pipeline/pipeline.h"
#include "launcher/settings/folders.h"

namespace launcher {

void StartRebuildInstalled(const std::filesystem::path& install, Pipeline& pipeline) {
  pipeline.Start(RebuildInstalledRequest(install, PayloadFolder()));
}

}  // namespace launcher
