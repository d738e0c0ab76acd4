// Writes big-endian and little-endian fields into a byte string. Fields that do not fit in it are
// left out, so that builders can make truncated files with the same code.
#ifndef ORVANE_TESTING_BYTE_WRITER_H
#define ORVANE_TESTING_BYTE_WRITER_H

#include <cstdint>
#include <string>
#include <string_view>

namespace testing_support {

inline void PutBytes(std::string& bytes, std::uint64_t offset, std::string_view value) {
  for (std::size_t i = 0; i < value.size(); ++i) {
    // The check is made for each byte, so a field that straddles the end is cut short, not dropped
    // whole: "XEX2" at offset 0 of a 3-byte string leaves "XEX". The string never grows.
    if (offset + i < bytes.size()) bytes[offset + i] = value[i];
  }
}

inline void PutBe16(std::string& bytes, std::uint64_t offset, std::uint16_t value) {
  const char field[2] = {static_cast<char>(value >> 8), static_cast<char>(value)};
  // The length is given because the field has no terminator and may hold zero bytes: 0x0012 is
  // stored as 00 12.
  PutBytes(bytes, offset, std::string_view(field, 2));
}

inline void PutBe32(std::string& bytes, std::uint64_t offset, std::uint32_t value) {
  const char field[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
                         static_cast<char>(value)};
  PutBytes(bytes, offset, std::string_view(field, 4));
}

// Takes the low 24 bits and drops the top byte silently: 0x01020304 is written as 02 03 04.
inline void PutBe24(std::string& bytes, std::uint64_t offset, std::uint32_t value) {
  const char field[3] = {static_cast<char>(value >> 16), static_cast<char>(value >> 8), static_cast<char>(value)};
  PutBytes(bytes, offset, std::string_view(field, 3));
}

inline void PutLe16(std::string& bytes, std::uint64_t offset, std::uint16_t value) {
  const char field[2] = {static_cast<char>(value), static_cast<char>(value >> 8)};
  PutBytes(bytes, offset, std::string_view(field, 2));
}

// Also drops the top byte, with the lowest byte first: 0x01020304 is written as 04 03 02.
inline void PutLe24(std::string& bytes, std::uint64_t offset, std::uint32_t value) {
  const char field[3] = {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16)};
  PutBytes(bytes, offset, std::string_view(field, 3));
}

}  // namespace testing_support

#endif
