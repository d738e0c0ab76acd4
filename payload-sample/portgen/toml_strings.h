// The part of TOML that the payload's two configuration files use: comments, [table] headers
// and `key = "string"` lines (basic strings with their escapes, or 'literal' strings). Anything
// else is refused with the line it is on, so a setting is never silently misread.
#ifndef PORTGEN_TOML_STRINGS_H
#define PORTGEN_TOML_STRINGS_H

#include <map>
#include <string>
#include <string_view>

namespace portgen {

// Keys are "table.key", or just "key" before the first table header.
using TomlStrings = std::map<std::string, std::string>;

// Fills values and returns true; on a line it cannot read, sets error to "line N: ..." and
// returns false.
bool ParseTomlStrings(std::string_view text, TomlStrings& values, std::string& error);

}  // namespace portgen

#endif
