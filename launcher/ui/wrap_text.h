// Line breaks for wrapped texts that fall only between words. The library's own wrapping also
// breaks after a full stop or a comma inside a word, which split "default.xex" and the Games on
// Demand folder names across two lines.
#ifndef ORVANE_LAUNCHER_UI_WRAP_TEXT_H
#define ORVANE_LAUNCHER_UI_WRAP_TEXT_H

#include <string>
#include <string_view>

#include "launcher/ui/text.h"

namespace launcher {

// `text` with each space where a line must end replaced by a line break, so that every line is at
// most `width` pixels wide; the line breaks it had are kept. A word wider than `width` gets a line
// of its own (and is then left to the library's wrapping).
std::string BreakAtSpaces(const TextStyle& style, std::string_view text, float width);

}  // namespace launcher

#endif
