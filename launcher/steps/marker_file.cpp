#include "launcher/steps/marker_file.h"

#include <fstream>
#include <system_error>

namespace launcher {

bool MarkerExists(const std::filesystem::path& marker) {
  std::error_code error;
  return std::filesystem::exists(marker, error);
}

bool WriteMarker(const std::filesystem::path& marker) {
  std::ofstream out(marker, std::ios::trunc);  // text mode: the line end is the platform's
  out << "ok\n";
  out.close();
  return !out.fail();
}

}  // namespace launcher
