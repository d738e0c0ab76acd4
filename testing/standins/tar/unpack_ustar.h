// Unpacks a plain (uncompressed) ustar archive: 512-byte headers, each entry's data padded to 512
// bytes, a zero block at the end. Only files and folders are unpacked; any other entry type, a
// header whose checksum does not add up, or data that ends early is an error.
#ifndef ORVANE_TESTING_STANDINS_TAR_UNPACK_USTAR_H
#define ORVANE_TESTING_STANDINS_TAR_UNPACK_USTAR_H

#include <filesystem>
#include <istream>
#include <string>
#include <string_view>

namespace standin {

// True when a 512-byte header block carries the ustar magic at offset 257.
bool IsUstarHeader(std::string_view block);

// Unpacks everything from the start of `in` into `dest`. An error text, or empty on success.
std::string UnpackUstar(std::istream& in, const std::filesystem::path& dest);

}  // namespace standin

#endif
