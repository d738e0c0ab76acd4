// CRC-32 as zip stores it (the reflected polynomial 0xEDB88320, all bits inverted before and
// after), for the zip writer and the stand-in tar that checks what it unpacks.
#ifndef ORVANE_TESTING_STANDINS_COMMON_CRC32_H
#define ORVANE_TESTING_STANDINS_COMMON_CRC32_H

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace standin {

// Continues `crc` (0 for the first piece) over the next `size` bytes.
std::uint32_t Crc32(std::uint32_t crc, const void* data, std::size_t size);

inline std::uint32_t Crc32(std::string_view bytes) { return Crc32(0, bytes.data(), bytes.size()); }

}  // namespace standin

#endif
