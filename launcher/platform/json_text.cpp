/*
 * Builds the literal in one pass over the bytes, copying well-formed sequences whole and escaping
 * the rest byte by byte.
 */
#include "launcher/platform/json_text.h"

#include <cstdint>
#include <cstdio>

#include "launcher/platform/utf8.h"

namespace launcher {
namespace {

void AppendEscape(std::string& out, unsigned unit) {
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\u%04X", unit);
  out += escape;
}

// The length of the well-formed UTF-8 sequence at text[i], or 0.
std::size_t ValidSequenceAt(std::string_view text, std::size_t i) {
  const std::size_t lead = static_cast<std::uint8_t>(text[i]);
  // The lead byte only proposes a length: a stray 0x80 or 0xFF proposes 4, and IsValidUtf8 then
  // decides.
  const std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
  // A sequence cut off by the end of the text, such as a final C3, counts as malformed.
  if (i + length > text.size()) return 0;
  return IsValidUtf8(text.substr(i, length)) ? length : 0;
}

}  // namespace

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
      ++i;
    } else if (c < 0x20 || c == 0x7F) {
      AppendEscape(out, c);
      ++i;
    } else if (const std::size_t n = ValidSequenceAt(text, i)) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      // Only one byte is consumed, so the bytes after it are judged afresh: ED A0 80 becomes three
      // escapes.
      AppendEscape(out, c);
      ++i;
    }
  }
  return out + "\"";
}

}  // namespace launcher
