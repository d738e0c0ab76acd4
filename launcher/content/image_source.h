// TEMPORARY stand-in with the interface of the image sources being written on issue-4; replaced by
// that work when it is merged. Until then no image opens.
#ifndef ORVANE_LAUNCHER_CONTENT_IMAGE_SOURCE_H
#define ORVANE_LAUNCHER_CONTENT_IMAGE_SOURCE_H

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "launcher/tools/callbacks.h"

namespace launcher {

struct ImageEntry {
  std::string path;
  bool is_directory = false;
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
};

class ImageSource {
 public:
  virtual ~ImageSource();
  virtual bool ReadAt(std::uint64_t offset, void* buffer, std::size_t length) = 0;
  bool ListFiles(std::vector<ImageEntry>& out, std::string& error);
  bool ReadFile(const ImageEntry& entry, std::vector<std::uint8_t>& out);
  bool ExtractAll(const std::filesystem::path& dest, const ProgressFn& progress, const CancelFn& cancel,
                  std::string& error);
};

std::unique_ptr<ImageSource> OpenDiscImage(const std::filesystem::path& path, std::string& error);
std::unique_ptr<ImageSource> OpenGodPackage(const std::filesystem::path& package, std::string& error);

}  // namespace launcher

#endif
