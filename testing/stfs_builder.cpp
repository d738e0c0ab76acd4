#include "testing/stfs_builder.h"

#include "testing/byte_writer.h"

namespace testing_support {

std::string BuildStfsHeader(const StfsSpec& spec) {
  std::string bytes(spec.total_size, '\0');
  PutBytes(bytes, 0x000, spec.magic);
  PutBe32(bytes, 0x344, spec.content_type);
  PutBe32(bytes, 0x354, spec.media_id);
  PutBe32(bytes, 0x360, spec.title_id);
  for (std::size_t i = 0; i < spec.display_name.size() && i < 64; ++i) {
    PutBe16(bytes, 0x411 + 2 * i, spec.display_name[i]);
  }
  return bytes;
}

}  // namespace testing_support
