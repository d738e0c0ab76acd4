// An ImageSource over bytes in memory, for tests and fuzzers of the file system walk.
#ifndef ORVANE_TESTING_MEMORY_IMAGE_H
#define ORVANE_TESTING_MEMORY_IMAGE_H

#include <cstring>
#include <string>

#include "launcher/content/image_source.h"

namespace testing_support {

class MemoryImage final : public launcher::ImageSource {
 public:
  explicit MemoryImage(std::string bytes) : bytes_(std::move(bytes)) {}

  bool ReadAt(std::uint64_t offset, void* buffer, std::size_t length) override {
    if (offset > bytes_.size() || length > bytes_.size() - offset) return false;
    if (length > 0) std::memcpy(buffer, bytes_.data() + offset, length);
    return true;
  }

 private:
  std::string bytes_;
};

}  // namespace testing_support

#endif
