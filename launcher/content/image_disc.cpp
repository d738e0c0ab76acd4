// Disc image files: the file system starts at one of a few known offsets of the file.
#include "launcher/content/image_source.h"
#include "launcher/content/xdvdfs.h"
#include "launcher/platform/read_only_file.h"

namespace launcher {
namespace {

// 0 for a bare file system image; the others are where full disc images place the game
// partition.
constexpr std::uint64_t kDiscBases[] = {0x00000000, 0x0FD90000, 0x02080000, 0x18300000};

class IsoSource final : public ImageSource {
 public:
  IsoSource(std::unique_ptr<ReadOnlyFile> file, std::uint64_t base) : file_(std::move(file)), base_(base) {}

  bool ReadAt(std::uint64_t offset, void* buffer, std::size_t length) override {
    if (offset > UINT64_MAX - base_) return false;
    return file_->ReadAt(base_ + offset, buffer, length);
  }

  // A file of the file system is one stretch of the image.
  bool FileRanges(std::uint64_t offset, std::uint64_t length, std::vector<ImageRange>& out) override {
    out.clear();
    if (offset > UINT64_MAX - base_ || length > UINT64_MAX - base_ - offset) return false;
    if (length > 0) out.push_back({file_.get(), base_ + offset, length});
    return true;
  }

 private:
  std::unique_ptr<ReadOnlyFile> file_;
  std::uint64_t base_;
};

}  // namespace

std::unique_ptr<ImageSource> OpenDiscImage(const std::filesystem::path& path, std::string& error) {
  for (const std::uint64_t base : kDiscBases) {
    // Only a regular file: a pipe or a device given as an image is no image.
    std::unique_ptr<ReadOnlyFile> file = OpenRegularFile(path);
    if (!file) break;
    auto source = std::make_unique<IsoSource>(std::move(file), base);
    unsigned char descriptor[kXdvdfsDescriptorSize];
    if (source->ReadAt(kXdvdfsDescriptorOffset, descriptor, sizeof descriptor) && HasXdvdfsMagic(descriptor)) {
      return source;
    }
  }
  error = "This file is not an Xbox 360 disc image.";
  return nullptr;
}

}  // namespace launcher
