/*
 * Reads single values out of JSON text in place, without building a tree. The functions pass byte
 * positions in the same text to one another: a search gives the position where a value starts, and
 * a reader or JsonValueEnd continues from there. FindJsonValue matches a key at any depth, while
 * FindJsonMember walks the members of one object and steps over their values whole. Text that is
 * cut off or does not fit is answered with none, zero or an early return, and scalars are only
 * delimited, not checked.
 */
#include "launcher/update/json_scan.h"

#include <limits>

#include "launcher/platform/utf8_encode.h"

namespace launcher {
namespace {

bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t SkipSpace(std::string_view json, std::size_t at) {
  while (at < json.size() && IsJsonSpace(json[at])) ++at;
  return at;
}

// Both callers pass exactly four digits, so the result fits in 16 bits: "00e9" gives 0xE9. One
// character that is not a hexadecimal digit rejects them all.
std::optional<char32_t> HexUnit(std::string_view digits) {
  char32_t unit = 0;
  for (const char c : digits) {
    unit <<= 4;
    if (c >= '0' && c <= '9') {
      unit |= static_cast<char32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      unit |= static_cast<char32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      unit |= static_cast<char32_t>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
  }
  return unit;
}

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The \u escape whose "u" is at `at`: appends its character and returns the position after the
// escape (after both halves of a surrogate pair). None when four hexadecimal digits do not follow.
std::optional<std::size_t> ReadUnicodeEscape(std::string_view json, std::size_t at, std::string& out) {
  // Five characters are the "u" itself and its four digits.
  if (json.size() - at < 5) return std::nullopt;
  const std::optional<char32_t> unit = HexUnit(json.substr(at + 1, 4));
  if (!unit) return std::nullopt;
  std::size_t next = at + 5;
  if (IsHighSurrogate(*unit) && json.size() - next >= 6 && json[next] == '\\' && json[next + 1] == 'u') {
    const std::optional<char32_t> low = HexUnit(json.substr(next + 2, 4));
    // When the second escape is no low surrogate, nothing of it is consumed: `next` still points
    // at its backslash and the caller reads it as an escape of its own.
    if (low && IsLowSurrogate(*low)) {
      // Each half carries ten bits above its base. For D83D and DE00 that is 0x10000 + (0x3D <<
      // 10) + 0x200 = 0x1F600.
      AppendUtf8(out, 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00));
      return next + 6;
    }
  }
  AppendUtf8(out, *unit);  // a lone surrogate is written on its own
  return next;
}

// The position after the string literal whose opening quote is at `at`, or none when the text ends
// inside it. Only the escapes' extent matters here: a backslash takes the character after it along.
std::optional<std::size_t> StringEnd(std::string_view json, std::size_t at) {
  for (++at; at < json.size(); ++at) {
    if (json[at] == '\\') {
      ++at;
    } else if (json[at] == '"') {
      return at + 1;
    }
  }
  return std::nullopt;
}

bool EndsScalar(char c) { return IsJsonSpace(c) || c == ',' || c == '}' || c == ']'; }

// The position after the array or object whose opening bracket or brace is at `at`; none when the
// text ends first or a bracket closes what a brace opened (or the other way round).
std::optional<std::size_t> ContainerEnd(std::string_view json, std::size_t at) {
  std::string closers;  // what closes each container still open, innermost last
  while (at < json.size()) {
    const char c = json[at];
    // Strings are skipped whole, so that a bracket or brace inside one is not counted.
    if (c == '"') {
      const std::optional<std::size_t> end = StringEnd(json, at);
      if (!end) return std::nullopt;
      at = *end;
      continue;
    }
    if (c == '{' || c == '[') {
      closers += c == '{' ? '}' : ']';
    } else if (c == '}' || c == ']') {
      // There is always a last closer here: the opening character at the start pushed one, and the
      // function returns as soon as the list empties.
      if (closers.back() != c) return std::nullopt;
      closers.pop_back();
      if (closers.empty()) return at + 1;
    }
    ++at;
  }
  return std::nullopt;
}

}  // namespace

// `from` and `to` limit where the quoted key may start, not where its value lies. The result can
// be the text's size when nothing follows the colon; the readers below answer that with none or
// zero.
std::optional<std::size_t> FindJsonValue(std::string_view json, std::string_view key, std::size_t from,
                                         std::size_t to) {
  std::string needle;
  needle.reserve(key.size() + 2);
  needle.append(1, '"').append(key).append(1, '"');
  for (std::size_t at = json.find(needle, from); at != std::string_view::npos && at < to;
       at = json.find(needle, at + 1)) {
    const std::size_t after = SkipSpace(json, at + needle.size());
    // Without a colon the match is a string value that happens to equal the key, and the search
    // goes on behind it.
    if (after < json.size() && json[after] == ':') return SkipSpace(json, after + 1);
  }
  return std::nullopt;
}

// Returns the position after the closing quote. `out` is left alone when no string starts here,
// but holds the part read so far when the string turns out to be broken.
std::optional<std::size_t> ReadJsonString(std::string_view json, std::size_t position, std::string& out) {
  if (position >= json.size() || json[position] != '"') return std::nullopt;
  out.clear();
  for (std::size_t at = position + 1; at < json.size();) {
    const char c = json[at];
    if (c == '"') return at + 1;
    if (c != '\\') {
      out += c;
      ++at;
      continue;
    }
    if (++at == json.size()) return std::nullopt;
    switch (json[at]) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      // These three control characters are dropped from the result.
      case 'b':
      case 'f':
      case 'r':
        break;
      case 'u': {
        const std::optional<std::size_t> next = ReadUnicodeEscape(json, at, out);
        if (!next) return std::nullopt;
        at = *next;
        // `at` is already past the whole escape, so the step below the switch must be skipped.
        continue;
      }
      default:
        out += json[at];  // \" \\ \/ and anything else: the character itself
    }
    ++at;
  }
  return std::nullopt;
}

// Zero also stands for no digit at the position and for a number over 64 bits, so callers cannot
// tell these from a real 0. Reading stops at the first other character: "12.5" gives 12.
std::uint64_t ReadJsonUnsigned(std::string_view json, std::size_t position) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t value = 0;
  for (std::size_t at = position; at < json.size() && json[at] >= '0' && json[at] <= '9'; ++at) {
    const auto digit = static_cast<std::uint64_t>(json[at] - '0');
    // Tested before multiplying, since the product would wrap. After 1844674407370955161 a digit 5
    // still fits and gives the maximum; a digit 6 returns 0.
    if (value > (kMax - digit) / 10) return 0;
    value = value * 10 + digit;
  }
  return value;
}

// `position` must be at the value's first character; on a space the scalar is empty and the result
// none.
std::optional<std::size_t> JsonValueEnd(std::string_view json, std::size_t position) {
  if (position >= json.size()) return std::nullopt;
  const char first = json[position];
  if (first == '"') return StringEnd(json, position);
  if (first == '{' || first == '[') return ContainerEnd(json, position);
  std::size_t at = position;
  while (at < json.size() && !EndsScalar(json[at])) ++at;
  // A scalar that runs to the end of the text counts as cut off, because more digits might have
  // followed.
  if (at == position || at == json.size()) return std::nullopt;
  return at;
}

// Spans exclude their end: "[1,2]" visits {1, 2} and {3, 4}. The walk stops when `visit` returns
// false or the text breaks off, and the elements visited before that are not taken back.
void ForEachJsonElement(std::string_view json, std::size_t position, const std::function<bool(JsonSpan)>& visit) {
  if (position >= json.size() || json[position] != '[') return;
  for (std::size_t at = SkipSpace(json, position + 1); at < json.size() && json[at] != ']';) {
    const std::optional<std::size_t> end = JsonValueEnd(json, at);
    if (!end || !visit(JsonSpan{at, *end})) return;
    at = SkipSpace(json, *end);
    if (at >= json.size() || json[at] != ',') return;
    at = SkipSpace(json, at + 1);
  }
}

std::optional<std::size_t> FindJsonMember(std::string_view json, std::string_view key, JsonSpan object) {
  if (object.begin >= object.end || object.end > json.size() || json[object.begin] != '{') return std::nullopt;
  std::size_t at = SkipSpace(json, object.begin + 1);
  while (at < object.end && json[at] == '"') {
    const std::optional<std::size_t> name_end = StringEnd(json, at);
    if (!name_end) return std::nullopt;
    // Leaves out both quotes: for "id" with its opening quote at 1, the end is 5 and the name has
    // 5 - 1 - 2 = 2 characters. Escapes stay undecoded, so a key matches only as it is spelled in
    // the text.
    const std::string_view name = json.substr(at + 1, *name_end - at - 2);
    at = SkipSpace(json, *name_end);
    if (at >= object.end || json[at] != ':') return std::nullopt;
    const std::size_t value = SkipSpace(json, at + 1);
    // The first of several members with the same name wins.
    if (name == key) return value;
    // Stepping over the whole value keeps keys of nested objects from matching.
    const std::optional<std::size_t> value_end = JsonValueEnd(json, value);
    if (!value_end) return std::nullopt;
    at = SkipSpace(json, *value_end);
    if (at >= object.end || json[at] != ',') return std::nullopt;
    at = SkipSpace(json, at + 1);
  }
  return std::nullopt;
}

}  // namespace launcher
