// Explicit-endian reads from byte buffers, for every reader of a binary format: the Xbox 360's
// packages and executables store big-endian numbers, its disc file system, the package's volume
// descriptors and zip archives little-endian ones. The caller checks that the bytes are there.
#ifndef ORVANE_LAUNCHER_PLATFORM_BYTE_ORDER_H
#define ORVANE_LAUNCHER_PLATFORM_BYTE_ORDER_H

#include <cstddef>
#include <cstdint>
#include <string_view>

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

inline std::uint64_t ReadLe64(const std::uint8_t* bytes) {
  return ReadLe32(bytes) | (std::uint64_t{ReadLe32(bytes + 4)} << 32);
}

// The same reads at a position of bytes held as text (a record read into a std::string).
inline const std::uint8_t* BytesAt(std::string_view bytes, std::size_t at) {
  return reinterpret_cast<const std::uint8_t*>(bytes.data()) + at;
}
inline std::uint16_t ReadLe16(std::string_view bytes, std::size_t at) { return ReadLe16(BytesAt(bytes, at)); }
inline std::uint32_t ReadLe32(std::string_view bytes, std::size_t at) { return ReadLe32(BytesAt(bytes, at)); }
inline std::uint64_t ReadLe64(std::string_view bytes, std::size_t at) { return ReadLe64(BytesAt(bytes, at)); }

}  // namespace launcher

#endif
