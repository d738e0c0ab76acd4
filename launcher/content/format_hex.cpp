/*
 * Formats through a nine-byte buffer: eight digits and the terminating zero.
 */
#include "launcher/content/format_hex.h"

#include <cstdio>

namespace launcher {

std::string FormatHex32(std::uint32_t value) {
  char text[9] = {};
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
  return text;
}

}  // namespace launcher
