// The few facts of the Xbox 360 disc file system that the image readers share.
#ifndef ORVANE_LAUNCHER_CONTENT_XDVDFS_H
#define ORVANE_LAUNCHER_CONTENT_XDVDFS_H

#include <cstdint>
#include <cstring>

namespace launcher {

constexpr std::uint64_t kXdvdfsSectorSize = 2048;
// The volume descriptor: magic, root table sector and size, at sector 32 of the address space.
constexpr std::uint64_t kXdvdfsDescriptorOffset = 0x10000;
constexpr std::size_t kXdvdfsDescriptorSize = 32;
constexpr char kXdvdfsMagic[] = "MICROSOFT*XBOX*MEDIA";
constexpr std::size_t kXdvdfsMagicSize = sizeof(kXdvdfsMagic) - 1;

inline bool HasXdvdfsMagic(const unsigned char* descriptor) {
  return std::memcmp(descriptor, kXdvdfsMagic, kXdvdfsMagicSize) == 0;
}

inline std::uint16_t ReadLe16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

inline std::uint32_t ReadLe32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace launcher

#endif
