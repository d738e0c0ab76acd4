// A ByteStream over bytes in memory, for the tests and fuzzers of the archive readers. Each read
// gives at most `piece` bytes, so that readers meet data split at every place.
#ifndef ORVANE_TESTING_MEMORY_STREAM_H
#define ORVANE_TESTING_MEMORY_STREAM_H

#include <algorithm>
#include <cstring>
#include <string>

#include "launcher/tools/byte_stream.h"

namespace testing_support {

class MemoryStream final : public launcher::ByteStream {
 public:
  explicit MemoryStream(std::string bytes, std::size_t piece = 1 << 20) : bytes_(std::move(bytes)), piece_(piece) {}

  std::int64_t Read(void* buffer, std::size_t length) override {
    const std::size_t count = std::min({length, piece_, bytes_.size() - at_});
    if (count > 0) std::memcpy(buffer, bytes_.data() + at_, count);
    at_ += count;
    return static_cast<std::int64_t>(count);
  }

 private:
  std::string bytes_;
  std::size_t piece_;
  std::size_t at_ = 0;
};

}  // namespace testing_support

#endif
