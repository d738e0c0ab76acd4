/*
 * Fills a buffer of the requested size, then writes the magic and two big-endian fields over it.
 */
#include "testing/xex_builder.h"

#include "testing/byte_writer.h"

namespace testing_support {

std::string BuildXex(const XexSpec& spec) {
  std::string bytes(spec.total_size, static_cast<char>(spec.fill));
  PutBytes(bytes, 0, spec.magic);
  PutBe32(bytes, 0x10, spec.security_info_offset);
  // The 64-bit sum keeps an offset near 0xFFFFFFFF from wrapping round to the buffer's start.
  PutBe32(bytes, std::uint64_t{spec.security_info_offset} + 0x14C, spec.media_id);
  return bytes;
}

}  // namespace testing_support
