// Byte comparison of two files, which lets the build's copies skip every file already in place: an
// unchanged file is never rewritten, so its modification time stays and Ninja leaves it alone.
#ifndef ORVANE_LAUNCHER_STEPS_FILE_COMPARE_H
#define ORVANE_LAUNCHER_STEPS_FILE_COMPARE_H

#include <filesystem>

namespace launcher {

// True when dst exists and holds the same bytes as src. Files of different sizes are never read;
// others are read side by side in 64 KiB pieces up to the first difference. A file that cannot be
// opened or read to its end compares as different.
bool FilesIdentical(const std::filesystem::path& src, const std::filesystem::path& dst);

}  // namespace launcher

#endif
