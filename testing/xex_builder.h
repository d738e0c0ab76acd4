// Writes XEX2 executables with just the fields the launcher reads: the magic, the security info
// offset at 0x10 and the media ID at security info + 0x14C, all big-endian.
#ifndef ORVANE_TESTING_XEX_BUILDER_H
#define ORVANE_TESTING_XEX_BUILDER_H

#include <cstdint>
#include <string>

namespace testing_support {

struct XexSpec {
  std::string magic = "XEX2";
  std::uint32_t security_info_offset = 0x100;
  std::uint32_t media_id = 0x5A3C9E17;
  std::size_t total_size = 0x1000;  // fields that would not fit are left out
  std::uint8_t fill = 0x00;         // the bytes of everything else
};

std::string BuildXex(const XexSpec& spec);

}  // namespace testing_support

#endif
