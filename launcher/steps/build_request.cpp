/*
 * Fills in what a build works from, either the player's items or just the folders of an installed
 * game; the ok flag is looked at for DLC rows only, so the game and title update pass through
 * unchecked.
 */
#include "launcher/steps/build_request.h"

#include <algorithm>
#include <utility>

namespace launcher {

BuildRequest NewBuildRequest(Verdict game, Verdict title_update, std::span<const Verdict> dlc,
                             const std::filesystem::path& install, const std::filesystem::path& payload) {
  BuildRequest request;
  request.game = std::move(game);
  request.title_update = std::move(title_update);
  for (const Verdict& row : dlc) {
    if (row.ok) request.dlc.push_back(row);
  }
  // Stable, so accepted rows that share a slot keep the order they came in; slots 3, 0, 2 become
  // 0, 2, 3.
  std::stable_sort(request.dlc.begin(), request.dlc.end(),
                   [](const Verdict& a, const Verdict& b) { return a.dlc_slot < b.dlc_slot; });
  request.install_dir = install;
  request.payload_dir = payload;
  request.rebuild_installed = false;
  return request;
}

BuildRequest RebuildInstalledRequest(const std::filesystem::path& install, const std::filesystem::path& payload) {
  BuildRequest request;
  request.install_dir = install;
  request.payload_dir = payload;
  request.rebuild_installed = true;
  return request;
}

}  // namespace launcher
