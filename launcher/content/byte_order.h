// Explicit-endian reads from byte buffers, for every reader of the Xbox 360 formats: packages and
// executables store big-endian numbers, the disc file system and the package's SVOD fields
// little-endian ones. The caller checks that the bytes are there.
#ifndef ORVANE_LAUNCHER_CONTENT_BYTE_ORDER_H
#define ORVANE_LAUNCHER_CONTENT_BYTE_ORDER_H

#include <cstddef>
#include <cstdint>

namespace launcher {

inline std::uint16_t ReadBe16(const std::uint8_t* bytes) {
  return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

inline std::uint32_t ReadBe32(const std::uint8_t* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
         std::uint32_t{bytes[3]};
}

inline std::uint32_t ReadBe24(const std::uint8_t* bytes) {
  return (std::uint32_t{bytes[0]} << 16) | (std::uint32_t{bytes[1]} << 8) | std::uint32_t{bytes[2]};
}

inline std::uint16_t ReadLe16(const std::uint8_t* bytes) {
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

// Three bytes, as the package header stores the SVOD data block offset.
inline std::uint32_t ReadLe24(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) | (std::uint32_t{bytes[2]} << 16);
}

inline std::uint32_t ReadLe32(const std::uint8_t* bytes) { return ReadLe24(bytes) | (std::uint32_t{bytes[3]} << 24); }

}  // namespace launcher

#endif
