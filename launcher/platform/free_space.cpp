#include "launcher/platform/free_space.h"

#include <cstdio>
#include <system_error>

namespace launcher {
namespace {

// The path itself when it exists, else its nearest existing ancestor, else empty. A status that
// cannot be read counts as missing.
std::filesystem::path NearestExisting(std::filesystem::path path) {
  std::error_code error;
  while (!path.empty()) {
    if (std::filesystem::exists(path, error)) {
      // The system answers for folders; a file's drive is its folder's drive.
      return std::filesystem::is_directory(path, error) ? path : path.parent_path();
    }
    std::filesystem::path parent = path.parent_path();
    if (parent == path) break;  // a root that is not there: let the system say so
    path = std::move(parent);
  }
  return path;
}

}  // namespace

std::uint64_t FreeBytesAt(const std::filesystem::path& path) {
  std::uint64_t free_bytes = 0;
  return QueryFreeBytes(NearestExisting(path), free_bytes) ? free_bytes : 0;
}

std::string FormatGigabytes(std::uint64_t bytes) {
  char text[64];
  std::snprintf(text, sizeof(text), "%.1f GB", static_cast<double>(bytes) / 1000000000.0);
  return text;
}

}  // namespace launcher
