// Shortening a one-line text (a path) to a width by taking characters out of its middle, so that
// its start and its end (the drive and the file name) stay readable.
#ifndef ORVANE_LAUNCHER_UI_FIT_TEXT_H
#define ORVANE_LAUNCHER_UI_FIT_TEXT_H

#include <string>
#include <string_view>

#include "launcher/ui/text.h"

namespace launcher {

// `text` itself when it fits in `width` pixels; otherwise as many of its first and last characters
// as fit around "..." (a third of them from the start). Cuts fall between UTF-8 characters.
std::string FitToWidth(const TextStyle& style, std::string_view text, float width);

}  // namespace launcher

#endif
