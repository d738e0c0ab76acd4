// The release check's own small JSON scanner. It knows nothing of nesting: a key is found
// wherever its quoted name is followed by a colon, so callers narrow the range they search (the
// release check looks up each asset's fields between one asset's address and the next). Inside a
// string a quote is always escaped, so a key name quoted in a text value is never taken for a key.
#ifndef ORVANE_LAUNCHER_UPDATE_JSON_SCAN_H
#define ORVANE_LAUNCHER_UPDATE_JSON_SCAN_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace launcher {

// The position of the first character of key's value: the first quoted `key` that starts at or
// after `from` and before `to` and is followed (after white space) by a colon; the value starts
// after the colon and the white space after it. None when there is no such key.
std::optional<std::size_t> FindJsonValue(std::string_view json, std::string_view key, std::size_t from, std::size_t to);

// Decodes the string literal that starts at `position` into `out` (UTF-8) and returns the position
// after its closing quote. None when there is no quote at `position`, the literal ends before its
// closing quote, or a \u is not followed by four hexadecimal digits. \b, \f and \r are dropped (a CR LF in the text
// becomes a line feed); a \u escape gives its code point in UTF-8, a surrogate pair one four-byte character, and a
// surrogate without its partner three bytes of its own.
std::optional<std::size_t> ReadJsonString(std::string_view json, std::size_t position, std::string& out);

// The decimal digits at `position` as a number, stopping at the first other character; 0 when
// there are none or the number does not fit in 64 bits.
std::uint64_t ReadJsonUnsigned(std::string_view json, std::size_t position);

}  // namespace launcher

#endif
