// The UI's side of classification: starting one background task per added path, and taking the
// finished ones into the content slots. Both are called on the UI thread only.
#ifndef ORVANE_LAUNCHER_MODEL_CLASSIFICATIONS_H
#define ORVANE_LAUNCHER_MODEL_CLASSIFICATIONS_H

#include <filesystem>
#include <vector>

#include "launcher/content/expected_digests.h"
#include "launcher/model/launcher_model.h"

namespace launcher {

// Starts classifying `path` on its own task and appends it to model.pending. Never waits.
// `scan_for_dlc` is true only for the DLC slot's folder picker.
void Add(LauncherModel& model, const std::filesystem::path& path, bool scan_for_dlc,
         const ExpectedDigests& digests = {});

// A path dropped while the wizard shows its DLC step, classified as ClassifyOnDlcStep says.
void AddDroppedOnDlcStep(LauncherModel& model, const std::filesystem::path& path, const ExpectedDigests& digests = {});

struct Collected {
  std::vector<Verdict> unplaced;   // fit no slot (an unrecognised file, a refused DLC package)
  std::vector<Verdict> dlc_packs;  // single DLC packages that filled their row
};

// Takes every finished classification out of model.pending, in order, and applies it to the slots;
// unfinished ones stay. Returns what the slots alone do not tell the player, for the caller to show.
Collected CollectClassifications(LauncherModel& model);

}  // namespace launcher

#endif
