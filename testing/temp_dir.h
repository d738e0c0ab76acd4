// A fresh folder for one test, removed with everything in it when the test ends.
#ifndef ORVANE_TESTING_TEMP_DIR_H
#define ORVANE_TESTING_TEMP_DIR_H

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }

 private:
  std::filesystem::path path_;
};

// Writes bytes to a file (binary), creating its parent folders.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);
// The whole file as bytes (binary); empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);

}  // namespace testing_support

#endif
