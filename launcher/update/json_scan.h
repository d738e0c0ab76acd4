// The release check's own small JSON scanner. FindJsonValue knows nothing of nesting: a key is
// found wherever its quoted name is followed by a colon. Inside a string a quote is always escaped,
// so a key name quoted in a text value is never taken for a key. Where the same names recur in
// many objects (the fields of each asset of a release), the callers walk the elements of an array
// and look up each object's own members, which matches braces and brackets and skips strings.
#ifndef ORVANE_LAUNCHER_UPDATE_JSON_SCAN_H
#define ORVANE_LAUNCHER_UPDATE_JSON_SCAN_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace launcher {

// One value in the text: from its first character to the position after its last.
struct JsonSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
};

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

// The position after the value that starts at `position`: after the closing quote of a string (its
// escapes honoured), after the bracket or brace that closes an array or object (strings inside
// skipped), or, for anything else, at the first comma, closing bracket or brace, or white space.
// None when the text ends first, no value starts there, or a bracket closes what a brace opened.
std::optional<std::size_t> JsonValueEnd(std::string_view json, std::size_t position);

// Hands each element of the array whose "[" is at `position` to `visit`, in order, until `visit`
// returns false. Stops quietly at the first element that is cut off or not followed by a comma or
// the closing bracket, as a body cut short ends; nothing when no array starts at `position`.
void ForEachJsonElement(std::string_view json, std::size_t position, const std::function<bool(JsonSpan)>& visit);

// The position of the value of `key` among the members of `object` (a span that starts with "{"),
// at the object's own level: a key of an object or array nested in it is none of its members. The
// name is compared as written, like FindJsonValue's. None when the object has no such member or its
// members cannot be read up to it.
std::optional<std::size_t> FindJsonMember(std::string_view json, std::string_view key, JsonSpan object);

}  // namespace launcher

#endif
