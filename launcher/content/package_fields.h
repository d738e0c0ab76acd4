// Where the fields of an Xbox 360 package (STFS) header lie, for every reader of packages: the
// identification of packages, the extraction of one file and the Games on Demand layout. Offsets
// count from the start of the file. The header's own numbers are big-endian; the volume
// descriptor at 0x379, which differs between the STFS and the SVOD (Games on Demand) file
// systems, stores its block numbers little-endian.
#ifndef ORVANE_LAUNCHER_CONTENT_PACKAGE_FIELDS_H
#define ORVANE_LAUNCHER_CONTENT_PACKAGE_FIELDS_H

#include <cstddef>
#include <cstdint>

namespace launcher {

// "CON ", "LIVE" or "PIRS".
constexpr std::size_t kPackageMagicField = 0x000;  // 4 bytes
constexpr std::size_t kPackageMagicSize = 4;

constexpr std::size_t kPackageHeaderSizeField = 0x340;   // 4 bytes, the header's size in bytes
constexpr std::size_t kPackageContentTypeField = 0x344;  // 4 bytes
constexpr std::size_t kPackageMediaIdField = 0x354;      // 4 bytes
constexpr std::size_t kPackageTitleIdField = 0x360;      // 4 bytes

// The STFS volume descriptor.
constexpr std::size_t kStfsBlockSeparationField = 0x37B;      // 1 byte; bit 0 set: one hash table a level
constexpr std::size_t kStfsFileTableBlockCountField = 0x37C;  // 2 bytes, little-endian
constexpr std::size_t kStfsFileTableBlockField = 0x37E;       // 3 bytes, little-endian

// The SVOD volume descriptor.
constexpr std::size_t kSvodFeaturesField = 0x391;         // 1 byte
constexpr std::uint8_t kSvodEnhancedLayoutBit = 0x40;     // of the features
constexpr std::size_t kSvodDataBlockOffsetField = 0x395;  // 3 bytes, little-endian

// The display name in the first language: 64 big-endian UTF-16 units, ended early by a zero unit.
constexpr std::size_t kPackageDisplayNameField = 0x411;
constexpr std::size_t kPackageDisplayNameUnits = 64;

}  // namespace launcher

#endif
