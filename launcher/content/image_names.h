// Whether every name of an image can be written as it is, checked before an extraction writes
// anything. The Xbox file system compares names without case, so a real disc never holds two
// names of one folder that differ only in letter case; where they occur the second would keep
// the first's content or overwrite it. Real discs are authored on Windows, so they never hold a
// name Windows cannot store either (a device name, a trailing dot or space).
#ifndef ORVANE_LAUNCHER_CONTENT_IMAGE_NAMES_H
#define ORVANE_LAUNCHER_CONTENT_IMAGE_NAMES_H

#include <optional>
#include <string>
#include <vector>

#include "launcher/content/image_source.h"

namespace launcher {

// The refusal for the first entry (in listing order) that cannot be written: "The disc image is
// damaged: two files are named "PATH"." or, where the platform cannot store the name, "The disc
// image is damaged: Windows cannot store the file name "PATH"." PATH is the entry's path in the
// image, with bytes that are no UTF-8 shown as U+FFFD. None when every entry can be written.
std::optional<std::string> UnwritableNameIn(const std::vector<ImageEntry>& entries);

}  // namespace launcher

#endif
