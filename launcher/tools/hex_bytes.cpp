/*
 * Turns bytes into hexadecimal text and back, with no state kept between calls. Writing picks a
 * digit table by case, while reading takes both cases, even mixed in one text.
 */
#include "launcher/tools/hex_bytes.h"

namespace launcher {
namespace {

int NibbleOf(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string HexText(std::span<const std::uint8_t> bytes, HexCase letters) {
  const char* digits = letters == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const std::uint8_t byte : bytes) {
    text.push_back(digits[byte >> 4]);
    text.push_back(digits[byte & 0x0F]);
  }
  return text;
}

bool HexToBytes(std::string_view text, std::span<std::uint8_t> bytes) {
  if (text.size() != bytes.size() * 2) return false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const int high = NibbleOf(text[2 * i]);
    const int low = NibbleOf(text[2 * i + 1]);
    // Bytes decoded before a bad character stay written, so callers must not use the buffer after
    // false.
    if (high < 0 || low < 0) return false;
    // "a7" gives 10 << 4 | 7 = 167.
    bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
  }
  return true;
}

}  // namespace launcher
