// Starting a build that rebuilds the game already installed, from the files in its folder: the
// home screen's "Update the game" and "Rebuild", and the automatic rebuild after a launcher update.
#ifndef ORVANE_LAUNCHER_PIPELINE_REBUILD_INSTALLED_H
#define ORVANE_LAUNCHER_PIPELINE_REBUILD_INSTALLED_H

#include <filesystem>

namespace launcher {

class Pipeline;

// Hands the pipeline RebuildInstalledRequest(install, PayloadFolder()); ignored while a build runs.
void StartRebuildInstalled(const std::filesystem::path& install, Pipeline& pipeline);

}  // namespace launcher

#endif
