// Classifies one path the player handed over: the game (disc image, folder of disc files, Games on
// Demand package), Title Update #2, a DLC package, a folder of DLC packages, or nothing usable.
// Classification only reads; it never changes a file. The whole classification a drop starts, with
// the DLC search, is Classify (classify.h).
#ifndef ORVANE_LAUNCHER_CONTENT_ROUTER_H
#define ORVANE_LAUNCHER_CONTENT_ROUTER_H

#include <filesystem>

#include "launcher/content/expected_digests.h"
#include "launcher/content/records.h"

namespace launcher {

// The verdict for the path itself. Synchronous; runs on a classification task.
Verdict Route(const std::filesystem::path& path, const ExpectedDigests& digests = {});

}  // namespace launcher

#endif
