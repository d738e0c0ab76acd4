// One classification of a dropped or picked path from start to end, as the task that Add starts
// runs it: the path's own verdict (Route) and, where it applies, the DLC search (ScanDlcFolder).
#ifndef ORVANE_LAUNCHER_CONTENT_CLASSIFY_H
#define ORVANE_LAUNCHER_CONTENT_CLASSIFY_H

#include <filesystem>
#include <functional>

#include "launcher/content/expected_digests.h"
#include "launcher/content/records.h"

namespace launcher {

// One classification from start to end, as the task Add starts runs it: the folder's own verdict,
// and for a folder that is not the game (or when asked) the DLC search. Runs inside
// GuardClassification, so it throws nothing.
Routed Classify(const std::filesystem::path& path, bool scan_for_dlc, const ExpectedDigests& digests = {});

// A path dropped while the wizard shows its DLC step: a folder is searched for DLC as the DLC
// slot's folder picker searches it (an empty one clears the rows), unless it is the game and
// accepted, which keeps its game verdict. Files are classified as any other drop.
Routed ClassifyOnDlcStep(const std::filesystem::path& path, const ExpectedDigests& digests = {});

// The result is the only way out of a classification: an exception (memory exhausted by the
// sizes of a damaged image, say) becomes the refusal "Checking this file failed. Try again, or
// choose another copy." for `path` instead of crossing into the caller's thread, and its text
// goes to the debug log only.
Routed GuardClassification(const std::filesystem::path& path, const std::function<Routed()>& classify);

}  // namespace launcher

#endif
