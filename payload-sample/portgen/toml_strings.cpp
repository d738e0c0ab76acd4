/*
 * Parses a small part of TOML, [name] headers and keys with quoted strings, into one flat map.
 * ParseTomlStrings takes the text line by line and remembers the current table; ReadTableHeader or
 * ReadKeyValue handles each line that is not blank or a comment. The helpers share a cursor, at,
 * which moves past what they have consumed, so each one starts where the last stopped. The first
 * problem ends the parse, and values from earlier lines stay in the map.
 */
#include "toml_strings.h"

#include <cstdint>

namespace portgen {
namespace {

bool IsBareKeyChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

void SkipBlanks(std::string_view line, std::size_t& at) {
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
}

// The rest of the line may only be blanks and a comment.
bool OnlyCommentLeft(std::string_view line, std::size_t at) {
  // The cursor is a copy here, so the caller's position does not move.
  SkipBlanks(line, at);
  return at == line.size() || line[at] == '#';
}

// Returns an empty key, with the cursor unmoved, when no key character is there; callers treat
// that as an error.
std::string ReadBareKey(std::string_view line, std::size_t& at) {
  const std::size_t start = at;
  while (at < line.size() && IsBareKeyChar(line[at])) ++at;
  return std::string(line.substr(start, at - start));
}

// code must already be a valid code point; ReadUnicodeEscape checks that. U+00DC takes the
// two-byte form: 0xDC >> 6 is 3, giving C3, and the low six bits are 1C, giving 9C.
void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// \uXXXX or \UXXXXXXXX after the backslash and the letter; at points at the first digit.
bool ReadUnicodeEscape(std::string_view line, std::size_t& at, std::size_t digits, std::string& out) {
  // at never exceeds the line's size, so the subtraction cannot wrap.
  if (line.size() - at < digits) return false;
  std::uint32_t code = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const char c = line[at + i];
    std::uint32_t value = 0;
    if (c >= '0' && c <= '9') {
      value = static_cast<std::uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      value = static_cast<std::uint32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      value = static_cast<std::uint32_t>(c - 'A' + 10);
    } else {
      return false;
    }
    // Eight hex digits fill exactly 32 bits, so code cannot overflow.
    code = code * 16 + value;
  }
  // Surrogates and values past the last code point have no UTF-8 form. A refusal leaves out and at
  // as they were.
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
  AppendUtf8(out, code);
  at += digits;
  return true;
}

// A basic string; at points just past the opening quote and ends just past the closing one.
bool ReadBasicString(std::string_view line, std::size_t& at, std::string& out, std::string& error) {
  while (at < line.size()) {
    const char c = line[at++];
    if (c == '"') return true;
    // Other bytes are copied as they are, so UTF-8 text passes through unchanged.
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash at the end of the line has nothing to escape, so the string counts as not
    // closed.
    if (at == line.size()) break;
    const char escape = line[at++];
    switch (escape) {
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      case 'b':
        out += '\b';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'f':
        out += '\f';
        break;
      case 'r':
        out += '\r';
        break;
      case 'u':
      case 'U':
        if (!ReadUnicodeEscape(line, at, escape == 'u' ? 4 : 8, out)) {
          error = "bad unicode escape";
          return false;
        }
        break;
      default:
        error = std::string("unknown escape \\") + escape;
        return false;
    }
  }
  error = "the string is not closed on its line";
  return false;
}

// Starts just past the opening quote like ReadBasicString, but backslashes are ordinary characters
// and the next single quote always ends the string.
bool ReadLiteralString(std::string_view line, std::size_t& at, std::string& out, std::string& error) {
  const std::size_t end = line.find('\'', at);
  if (end == std::string_view::npos) {
    error = "the string is not closed on its line";
    return false;
  }
  out = std::string(line.substr(at, end - at));
  at = end + 1;
  return true;
}

bool ReadTableHeader(std::string_view line, std::size_t at, std::string& table, std::string& error) {
  ++at;  // '['
  SkipBlanks(line, at);
  table = ReadBareKey(line, at);
  SkipBlanks(line, at);
  // The size test must precede line[at]. A dotted name such as [a.b] fails here, because the bare
  // key stops at the dot.
  if (table.empty() || at == line.size() || line[at] != ']' || !OnlyCommentLeft(line, at + 1)) {
    error = "a table header must be [name]";
    return false;
  }
  return true;
}

bool ReadKeyValue(std::string_view line, std::size_t at, const std::string& table, TomlStrings& values,
                  std::string& error) {
  const std::string key = ReadBareKey(line, at);
  SkipBlanks(line, at);
  if (key.empty() || at == line.size() || line[at] != '=') {
    error = "expected key = \"value\"";
    return false;
  }
  ++at;
  SkipBlanks(line, at);
  std::string value;
  if (at < line.size() && line[at] == '"') {
    ++at;
    if (!ReadBasicString(line, at, value, error)) return false;
  } else if (at < line.size() && line[at] == '\'') {
    ++at;
    if (!ReadLiteralString(line, at, value, error)) return false;
  } else {
    // Unquoted numbers and booleans end up here too: xex_tables = 5 is refused, xex_tables = "5"
    // is accepted.
    error = "the value of " + key + " must be a quoted string";
    return false;
  }
  if (!OnlyCommentLeft(line, at)) {
    error = "unexpected text after the value of " + key;
    return false;
  }
  // patch under [game] becomes "game.patch"; a key above the first header keeps its plain name.
  const std::string full_key = table.empty() ? key : table + "." + key;
  // emplace does not overwrite, so a second setting is reported and not silently preferred. A
  // table may be opened again as long as its keys differ.
  if (!values.emplace(full_key, value).second) {
    error = full_key + " is set twice";
    return false;
  }
  return true;
}

}  // namespace

bool ParseTomlStrings(std::string_view text, TomlStrings& values, std::string& error) {
  std::string table;
  std::size_t number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Drops the line just taken, so the loop ends even when the last line has no line feed.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Accepts files with CR LF line ends.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    std::size_t at = 0;
    SkipBlanks(line, at);
    // Past this test at points to a real character, which the access to line[at] below needs.
    if (OnlyCommentLeft(line, at)) continue;
    std::string problem;
    const bool ok =
        line[at] == '[' ? ReadTableHeader(line, at, table, problem) : ReadKeyValue(line, at, table, values, problem);
    if (!ok) {
      error = "line " + std::to_string(number) + ": " + problem;
      return false;
    }
  }
  return true;
}

}  // namespace portgen
