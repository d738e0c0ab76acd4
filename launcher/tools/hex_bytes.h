// Bytes written as hexadecimal text, two characters per byte, high nibble first: the form of the
// digests, keys and signatures the launcher reads and writes.
#ifndef ORVANE_LAUNCHER_TOOLS_HEX_BYTES_H
#define ORVANE_LAUNCHER_TOOLS_HEX_BYTES_H

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace launcher {

enum class HexCase { Upper, Lower };

std::string HexText(std::span<const std::uint8_t> bytes, HexCase letters);

// Fills `bytes` from `text`, which must be exactly two hexadecimal characters (either case) per
// byte; false, with `bytes` unspecified, for any other text.
bool HexToBytes(std::string_view text, std::span<std::uint8_t> bytes);

}  // namespace launcher

#endif
