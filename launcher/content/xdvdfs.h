// The facts of the Xbox 360 disc file system (XDVDFS) that the image readers share: where the
// volume descriptor lies, and the fields of the descriptor and of a directory table entry. All
// numbers are little-endian.
#ifndef ORVANE_LAUNCHER_CONTENT_XDVDFS_H
#define ORVANE_LAUNCHER_CONTENT_XDVDFS_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace launcher {

constexpr std::uint64_t kXdvdfsSectorSize = 2048;

// The volume descriptor, at sector 32 of the address space. Only its first 32 bytes are read.
constexpr std::uint64_t kXdvdfsDescriptorOffset = 0x10000;
constexpr std::size_t kXdvdfsDescriptorSize = 32;
constexpr std::size_t kDescriptorMagicField = 0x00;       // 20 bytes
constexpr std::size_t kDescriptorRootSectorField = 0x14;  // 4 bytes
constexpr std::size_t kDescriptorRootSizeField = 0x18;    // 4 bytes, the root table's size in bytes
constexpr char kXdvdfsMagic[] = "MICROSOFT*XBOX*MEDIA";
constexpr std::size_t kXdvdfsMagicSize = sizeof(kXdvdfsMagic) - 1;

// One entry of a directory table, at a 4-byte-aligned position of the table. The table is a
// binary tree: the child fields give other entries' positions in 4-byte units, 0 for none.
constexpr std::size_t kEntryLeftField = 0x00;        // 2 bytes
constexpr std::size_t kEntryRightField = 0x02;       // 2 bytes
constexpr std::size_t kEntrySectorField = 0x04;      // 4 bytes, the start sector of the item's data
constexpr std::size_t kEntrySizeField = 0x08;        // 4 bytes, the item's size in bytes
constexpr std::size_t kEntryAttributesField = 0x0C;  // 1 byte
constexpr std::size_t kEntryNameLengthField = 0x0D;  // 1 byte
constexpr std::size_t kEntryNameField = 0x0E;        // the name, not terminated
constexpr std::size_t kEntryHeaderSize = kEntryNameField;
constexpr std::uint16_t kEntryPaddingLink = 0xFFFF;  // both child fields: an unused slot
constexpr std::uint8_t kEntryDirectoryAttribute = 0x10;

inline bool HasXdvdfsMagic(const unsigned char* descriptor) {
  return std::memcmp(descriptor + kDescriptorMagicField, kXdvdfsMagic, kXdvdfsMagicSize) == 0;
}

}  // namespace launcher

#endif
