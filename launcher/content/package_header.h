// The few fields of an Xbox 360 package (STFS) header that tell the game's Games on Demand package,
// its title updates and its downloadable content apart. Nothing else of the header is read: not
// the signature, not the volume descriptor, and no hash of the package.
#ifndef ORVANE_LAUNCHER_CONTENT_PACKAGE_HEADER_H
#define ORVANE_LAUNCHER_CONTENT_PACKAGE_HEADER_H

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace launcher {

inline constexpr std::size_t kPackageHeaderSize = 0x500;

struct PackageHeader {
  bool recognised = false;  // 0x500 bytes were there and the magic is "CON ", "LIVE" or "PIRS"
  std::string magic;
  std::uint32_t content_type = 0;
  std::uint32_t media_id = 0;
  std::uint32_t title_id = 0;
  std::string display_name;  // UTF-8
};

// Reads the first 0x500 bytes of the file. A file that cannot be opened, is shorter or carries
// another magic is not recognised; the other fields are then meaningless.
PackageHeader ReadPackageHeader(const std::filesystem::path& path);

// The same decoding for bytes already in memory (size may be anything).
PackageHeader ParsePackageHeader(const std::uint8_t* bytes, std::size_t size);

}  // namespace launcher

#endif
