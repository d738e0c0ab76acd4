// Writes the header of an Xbox 360 package (STFS) with the fields the launcher reads: magic,
// content type (0x344), media ID (0x354), title ID (0x360) and the first display name (0x411,
// UTF-16 big-endian), padded with zeros to a given size.
#ifndef ORVANE_TESTING_STFS_BUILDER_H
#define ORVANE_TESTING_STFS_BUILDER_H

#include <cstdint>
#include <string>

namespace testing_support {

struct StfsSpec {
  std::string magic = "CON ";
  std::uint32_t content_type = 0x00000002;
  std::uint32_t media_id = 0x5A3C9E17;
  std::uint32_t title_id = 0x4B530E29;
  std::u16string display_name;  // at most 64 units are written
  std::size_t total_size = 0x1000;
};

std::string BuildStfsHeader(const StfsSpec& spec);

}  // namespace testing_support

#endif
