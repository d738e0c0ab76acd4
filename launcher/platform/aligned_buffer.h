// The one kind of buffer every large transfer uses (extraction, hashing, downloads, comparisons
// and copies). It starts on a page boundary: the kernel copies into a buffer that starts 16 bytes
// past a page (where the allocator puts a large std::vector) several times slower when the file's
// data is itself page-aligned, which is the common case for disc images and downloads.
#ifndef ORVANE_LAUNCHER_PLATFORM_ALIGNED_BUFFER_H
#define ORVANE_LAUNCHER_PLATFORM_ALIGNED_BUFFER_H

#include <cstddef>
#include <memory>
#include <new>

namespace launcher {

class AlignedBuffer {
 public:
  static constexpr std::size_t kAlignment = 4096;

  // Uninitialised bytes; throws std::bad_alloc like any other allocation.
  explicit AlignedBuffer(std::size_t size)
      : size_(size), data_(static_cast<char*>(::operator new (size == 0 ? 1 : size, std::align_val_t{kAlignment}))) {}

  char* data() { return data_.get(); }
  const char* data() const { return data_.get(); }
  std::size_t size() const { return size_; }

 private:
  struct Release {
    void operator()(char* bytes) const { ::operator delete (bytes, std::align_val_t{kAlignment}); }
  };
  std::size_t size_;
  std::unique_ptr<char, Release> data_;
};

}  // namespace launcher

#endif
