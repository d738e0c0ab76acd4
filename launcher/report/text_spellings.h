// The ways a log may spell one character of a path: as it stands (UTF-8, or a byte of another
// code page), percent-encoded as URLs carry it ("%5C", "%C3%BC"), or escaped as JSON writes it
// ("\/", "\u00FC", a surrogate pair "\uD83D\uDE00" as one character).
#ifndef ORVANE_LAUNCHER_REPORT_TEXT_SPELLINGS_H
#define ORVANE_LAUNCHER_REPORT_TEXT_SPELLINGS_H

#include <cstddef>
#include <string_view>

namespace launcher {

// A byte that begins no well-formed UTF-8 sequence is read as itself: kRawByte + the byte, beyond
// every code point, so that it equals only the same byte.
inline constexpr char32_t kRawByte = 0x110000;

// One character as the text spells it, and where that spelling ends.
struct Reading {
  char32_t value = 0;
  std::size_t end = 0;
};

inline constexpr int kMaxReadings = 2;

// The character at `at` as it stands.
Reading LiteralAt(std::string_view text, std::size_t at);

// Every reading of the text at `at`, into `out`: first as it stands, then through an escape that
// begins there. 0 when `at` is past the end.
int ReadingsAt(std::string_view text, std::size_t at, Reading (&out)[kMaxReadings]);

}  // namespace launcher

#endif
