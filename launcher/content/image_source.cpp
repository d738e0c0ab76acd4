// TEMPORARY stand-in (see image_source.h).
#include "launcher/content/image_source.h"

namespace launcher {

ImageSource::~ImageSource() = default;

bool ImageSource::ListFiles(std::vector<ImageEntry>& out, std::string& error) {
  out.clear();
  error = "Game file system not found.";
  return false;
}

bool ImageSource::ReadFile(const ImageEntry& entry, std::vector<std::uint8_t>& out) {
  out.resize(entry.size);
  return ReadAt(entry.offset, out.data(), out.size());
}

bool ImageSource::ExtractAll(const std::filesystem::path&, const ProgressFn&, const CancelFn&, std::string& error) {
  error = "Game file system not found.";
  return false;
}

std::unique_ptr<ImageSource> OpenDiscImage(const std::filesystem::path&, std::string& error) {
  error = "This file is not an Xbox 360 disc image.";
  return nullptr;
}

std::unique_ptr<ImageSource> OpenGodPackage(const std::filesystem::path&, std::string& error) {
  error = "The Games on Demand data is incomplete or damaged.";
  return nullptr;
}

}  // namespace launcher
