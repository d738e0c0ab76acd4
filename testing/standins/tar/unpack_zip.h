// Unpacks a zip archive whose entries are stored (method 0): it walks the local headers from the
// start, checks each entry's CRC-32, and stops at the central directory. Compressed, encrypted or
// streamed entries (sizes only after the data) are errors, as are a bad checksum and data that
// ends before the central directory.
#ifndef ORVANE_TESTING_STANDINS_TAR_UNPACK_ZIP_H
#define ORVANE_TESTING_STANDINS_TAR_UNPACK_ZIP_H

#include <filesystem>
#include <istream>
#include <string>
#include <string_view>

namespace standin {

// True when the bytes start like a zip archive (a local header, or the end record of an empty one).
bool IsZip(std::string_view start);

// Unpacks everything from the start of `in` into `dest`. An error text, or empty on success.
std::string UnpackZip(std::istream& in, const std::filesystem::path& dest);

}  // namespace standin

#endif
