// A read-only file for the image readers, opened so that other programs may go on reading,
// writing, renaming or deleting it while we hold it (players keep their images open elsewhere).
#ifndef ORVANE_LAUNCHER_CONTENT_IMAGE_FILE_H
#define ORVANE_LAUNCHER_CONTENT_IMAGE_FILE_H

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace launcher {

class ImageFile {
 public:
  virtual ~ImageFile() = default;
  // Reads exactly `length` bytes at `position`; false on an error or when the file ends first.
  virtual bool ReadAt(std::uint64_t position, void* buffer, std::size_t length) = 0;
};

// Nothing when the file cannot be opened.
std::unique_ptr<ImageFile> OpenImageFile(const std::filesystem::path& path);

}  // namespace launcher

#endif
