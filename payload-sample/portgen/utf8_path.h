// portgen's texts are UTF-8; paths are wide on Windows. These convert between the two.
#ifndef PORTGEN_UTF8_PATH_H
#define PORTGEN_UTF8_PATH_H

#include <filesystem>
#include <string>

namespace portgen {

inline std::filesystem::path PathFromUtf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string PathToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace portgen

#endif
