// What one build is given: the user's verified items, the install folder and the payload folder.
// The worker gets its own copy, so the UI may change its slots while a build runs.
#ifndef ORVANE_LAUNCHER_STEPS_BUILD_REQUEST_H
#define ORVANE_LAUNCHER_STEPS_BUILD_REQUEST_H

#include <filesystem>
#include <span>
#include <vector>

#include "launcher/content/records.h"

namespace launcher {

struct BuildRequest {
  Verdict game;
  Verdict title_update;
  std::vector<Verdict> dlc;  // accepted rows only, in row order
  std::filesystem::path install_dir;
  std::filesystem::path payload_dir;
  bool rebuild_installed = false;
};

// The request of a build from the player's items: the game and the title update as given, and of
// `dlc` only the accepted rows, ordered by their DLC row.
BuildRequest NewBuildRequest(Verdict game, Verdict title_update, std::span<const Verdict> dlc,
                             const std::filesystem::path& install, const std::filesystem::path& payload);

// The request that rebuilds the game already in `install` from the files found there: no user
// items (the steps report them as already in place), the rebuild flag set.
BuildRequest RebuildInstalledRequest(const std::filesystem::path& install, const std::filesystem::path& payload);

}  // namespace launcher

#endif
