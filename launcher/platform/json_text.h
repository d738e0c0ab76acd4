// JSON string literals for the texts and names the command-line tool prints.
#ifndef ORVANE_LAUNCHER_PLATFORM_JSON_TEXT_H
#define ORVANE_LAUNCHER_PLATFORM_JSON_TEXT_H

#include <string>
#include <string_view>

namespace launcher {

// A JSON string literal that stays valid whatever the bytes: well-formed UTF-8 passes through;
// quotes, backslashes and control bytes are escaped; a lone surrogate (three bytes, as Windows
// file names may hold) becomes its own \u escape, and any other byte that is not UTF-8 becomes
// \u00XX, so the byte can still be read off the output.
std::string JsonString(std::string_view text);

}  // namespace launcher

#endif
