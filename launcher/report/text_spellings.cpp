/*
 * Decodes the character at one position of a text, giving its value and the offset just past its
 * spelling, so that a caller can go on from there. ReadingsAt takes the literal reading first and
 * adds at most one escaped reading, since an escape begins with either a percent sign or a
 * backslash.
 */
#include "launcher/report/text_spellings.h"

#include <string>

#include "launcher/platform/utf8.h"

namespace launcher {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// `digits` hexadecimal digits at `at`, or -1.
long HexAt(std::string_view text, std::size_t at, std::size_t digits) {
  if (at + digits > text.size()) return -1;
  long value = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const int digit = HexValue(text[at + i]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

// "%XX", with the escapes that follow it when together they spell one UTF-8 sequence.
bool PercentEncoded(std::string_view text, std::size_t at, Reading& reading) {
  std::string bytes;
  for (std::size_t next = at; bytes.size() < 4 && next < text.size() && text[next] == '%'; next += 3) {
    const long byte = HexAt(text, next + 1, 2);
    if (byte < 0) break;
    bytes += static_cast<char>(byte);
  }
  if (bytes.empty()) return false;
  char32_t value = 0;
  const std::size_t length = DecodeUtf8(bytes, 0, value);
  const auto lead = static_cast<unsigned char>(bytes[0]);
  // "%C3%BC" decodes with length 2, giving U+00FC and an end 6 characters on; a lone "%FC" decodes
  // to nothing and stays a raw byte, ending 3 on.
  reading = length == 0 ? Reading{kRawByte + lead, at + 3} : Reading{value, at + 3 * length};
  return true;
}

// JSON's "\/" and "\uXXXX".
bool JsonEscaped(std::string_view text, std::size_t at, Reading& reading) {
  if (text[at] != '\\' || at + 1 >= text.size()) return false;
  if (text[at + 1] == '/') {
    reading = {U'/', at + 2};
    return true;
  }
  const long unit = text[at + 1] == 'u' ? HexAt(text, at + 2, 4) : -1;
  if (unit < 0) return false;
  reading = {static_cast<char32_t>(unit), at + 6};  // a lone surrogate stays one, and matches no letter
  const bool escape_follows = at + 7 < text.size() && text[at + 6] == '\\' && text[at + 7] == 'u';
  const long low = escape_follows ? HexAt(text, at + 8, 4) : -1;
  if (unit >= 0xD800 && unit <= 0xDBFF && low >= 0xDC00 && low <= 0xDFFF) {
    // D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600, ending 12 characters on.
    reading = {static_cast<char32_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)), at + 12};
  }
  return true;
}

}  // namespace

Reading LiteralAt(std::string_view text, std::size_t at) {
  char32_t value = 0;
  const std::size_t length = DecodeUtf8(text, at, value);
  // The cast keeps a byte such as 0xFC from going negative where char is signed, which would put
  // the sum below kRawByte.
  if (length == 0) return {kRawByte + static_cast<unsigned char>(text[at]), at + 1};
  return {value, at + length};
}

int ReadingsAt(std::string_view text, std::size_t at, Reading (&out)[kMaxReadings]) {
  if (at >= text.size()) return 0;
  int count = 0;
  out[count++] = LiteralAt(text, at);
  // A reader that fails leaves the slot unwritten, so both can be offered the same one.
  if (PercentEncoded(text, at, out[count]) || JsonEscaped(text, at, out[count])) ++count;
  return count;
}

}  // namespace launcher
