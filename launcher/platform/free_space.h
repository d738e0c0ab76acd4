// Free space on a drive, as the build steps check it and the wizard shows it.
#ifndef ORVANE_LAUNCHER_PLATFORM_FREE_SPACE_H
#define ORVANE_LAUNCHER_PLATFORM_FREE_SPACE_H

#include <cstdint>
#include <filesystem>
#include <string>

namespace launcher {

// The bytes the current user may still write on the drive of `path`. A path that does not exist
// yet (an install folder still to be made) is answered for its nearest existing ancestor; with
// none, for the current drive. 0 when the system cannot say.
std::uint64_t FreeBytesAt(const std::filesystem::path& path);

// "%.1f GB" of the bytes in decimal gigabytes: 16000000000 reads "16.0 GB".
std::string FormatGigabytes(std::uint64_t bytes);

// The platform's question for one existing folder (an empty path: the current drive); none when
// it fails.
bool QueryFreeBytes(const std::filesystem::path& folder, std::uint64_t& free_bytes);

}  // namespace launcher

#endif
