// Takes one file out of an Xbox 360 package (STFS): the title update's default.xexp. The file
// table is walked through the package's block numbering, with hash tables interleaved with the
// data blocks; the hashes are used only to find the next block of a chain, never checked.
#ifndef ORVANE_LAUNCHER_CONTENT_STFS_EXTRACT_H
#define ORVANE_LAUNCHER_CONTENT_STFS_EXTRACT_H

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "launcher/platform/aligned_buffer.h"

namespace launcher {

// Finds `inner_path` (components joined with "/", compared byte for byte) in the package and
// writes its bytes to `destination`, creating its folders. True when the destination was written
// whole; otherwise `error` holds the player's text and the destination is as it was.
bool ExtractStfsFile(const std::filesystem::path& package, const std::string& inner_path,
                     const std::filesystem::path& destination, std::string* error);

// The same search over a package already in memory: the file's bytes (exactly its size), or
// nothing with `error` set. ExtractStfsFile reads the package file and writes what this returns.
std::optional<AlignedBuffer> ReadStfsFile(const std::uint8_t* package, std::size_t size, std::string_view inner_path,
                                          std::string* error);

}  // namespace launcher

#endif
