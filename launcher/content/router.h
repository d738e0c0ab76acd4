// Classifies one path the player handed over: the game (disc image, folder of disc files, Games on
// Demand package), Title Update #2, a DLC package, a folder of DLC packages, or nothing usable.
// Classification only reads; it never changes a file.
//
// Defined in router.cpp (Route), dlc_scan.cpp (ScanDlcFolder) and classify.cpp (Classify and its
// guard).
#ifndef ORVANE_LAUNCHER_CONTENT_ROUTER_H
#define ORVANE_LAUNCHER_CONTENT_ROUTER_H

#include <filesystem>
#include <functional>

#include "launcher/content/expected_digests.h"
#include "launcher/content/records.h"

namespace launcher {

// The verdict for the path itself. Synchronous; runs on a classification task.
Verdict Route(const std::filesystem::path& path, const ExpectedDigests& digests = {});

// The DLC packages found in a folder (two levels of subfolders deep), one per DLC table row, and a
// note for every DLC-type package that filled no row.
DlcScan ScanDlcFolder(const std::filesystem::path& folder, const ExpectedDigests& digests = {});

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
