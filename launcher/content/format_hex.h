#ifndef ORVANE_LAUNCHER_CONTENT_FORMAT_HEX_H
#define ORVANE_LAUNCHER_CONTENT_FORMAT_HEX_H

#include <cstdint>
#include <string>

namespace launcher {

// Exactly eight uppercase hexadecimal digits with leading zeros: 0x7000 is "00007000". Every ID and
// content type inside a message the player reads is written this way.
std::string FormatHex32(std::uint32_t value);

}  // namespace launcher

#endif
