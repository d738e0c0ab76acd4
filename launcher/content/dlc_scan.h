// The search of a folder for the game's DLC packages, as the DLC slot's folder picker and a folder
// dropped on the DLC step start it.
#ifndef ORVANE_LAUNCHER_CONTENT_DLC_SCAN_H
#define ORVANE_LAUNCHER_CONTENT_DLC_SCAN_H

#include <filesystem>

#include "launcher/content/expected_digests.h"
#include "launcher/content/records.h"

namespace launcher {

// The DLC packages found in a folder (two levels of subfolders deep), one per DLC table row, and a
// note for every DLC-type package that filled no row.
DlcScan ScanDlcFolder(const std::filesystem::path& folder, const ExpectedDigests& digests = {});

}  // namespace launcher

#endif
