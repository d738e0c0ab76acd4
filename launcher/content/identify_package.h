// Decides what a recognised Xbox 360 package is (downloadable content, a title update, the Games on
// Demand package or something else), whether it belongs to this game and release, and words it.
#ifndef ORVANE_LAUNCHER_CONTENT_IDENTIFY_PACKAGE_H
#define ORVANE_LAUNCHER_CONTENT_IDENTIFY_PACKAGE_H

#include <filesystem>

#include "launcher/content/expected_digests.h"
#include "launcher/content/package_header.h"
#include "launcher/content/records.h"

namespace launcher {

// `header` is the recognised header of `package`. The verdict's path is the package in every case.
// Only a title update for the right game and release is read in full (for its digest).
Verdict IdentifyPackage(const std::filesystem::path& package, const PackageHeader& header,
                        const ExpectedDigests& digests = {});

}  // namespace launcher

#endif
