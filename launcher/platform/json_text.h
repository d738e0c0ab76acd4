// JSON string literals for the texts and names the command-line tool prints.
#ifndef ORVANE_LAUNCHER_PLATFORM_JSON_TEXT_H
#define ORVANE_LAUNCHER_PLATFORM_JSON_TEXT_H

#include <string>
#include <string_view>

namespace launcher {

// A JSON string literal that stays valid whatever the bytes: well-formed UTF-8 passes through;
// quotes, backslashes and control bytes are escaped; every byte that is not part of well-formed
// UTF-8 becomes \u00XX, so the byte can still be read off the output. That includes the three
// bytes of a lone surrogate (Windows file names and package display names may hold one): written
// as its own \uD800-style escape it would be refused by strict JSON readers.
std::string JsonString(std::string_view text);

}  // namespace launcher

#endif
