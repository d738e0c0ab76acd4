// An ImageSource of any size that is zero except for the pieces put into it, so that tests can
// make images whose tables or files claim far more bytes than a test should write to disk. It
// counts the reads it serves, so a test can show that something was refused before it was read.
#ifndef ORVANE_TESTING_SPARSE_IMAGE_H
#define ORVANE_TESTING_SPARSE_IMAGE_H

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "launcher/content/image_source.h"

namespace testing_support {

class SparseImage final : public launcher::ImageSource {
 public:
  explicit SparseImage(std::uint64_t size) : size_(size) {}

  // Pieces must not overlap.
  void Put(std::uint64_t address, std::string bytes) { pieces_[address] = std::move(bytes); }

  bool ReadAt(std::uint64_t offset, void* buffer, std::size_t length) override {
    ++reads_;
    if (offset > size_ || length > size_ - offset) return false;
    auto* out = static_cast<char*>(buffer);
    std::memset(out, 0, length);
    for (const auto& [address, bytes] : pieces_) {
      const std::uint64_t from = std::max(offset, address);
      const std::uint64_t to = std::min(offset + length, address + bytes.size());
      if (from < to) std::memcpy(out + (from - offset), bytes.data() + (from - address), to - from);
    }
    return true;
  }

  int reads() const { return reads_; }

 private:
  std::uint64_t size_;
  std::map<std::uint64_t, std::string> pieces_;
  int reads_ = 0;
};

}  // namespace testing_support

#endif
