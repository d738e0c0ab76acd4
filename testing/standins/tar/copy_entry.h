// Copies one entry's bytes out of an archive into a file of its own.
#ifndef ORVANE_TESTING_STANDINS_TAR_COPY_ENTRY_H
#define ORVANE_TESTING_STANDINS_TAR_COPY_ENTRY_H

#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>

namespace standin {

// Copies the next `size` bytes of `in` to `target` (replacing a file that is there), creating the
// folders above it, and gives their CRC-32 in `crc`. An error text, or empty on success.
std::string CopyEntry(std::istream& in, std::uint64_t size, const std::filesystem::path& target, std::uint32_t& crc);

}  // namespace standin

#endif
