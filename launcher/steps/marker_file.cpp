/*
 * Tests for and writes marker files; the test uses the error_code form of exists, so a failed
 * status query gives false instead of throwing.
 */
#include "launcher/steps/marker_file.h"

#include <string>
#include <system_error>

#include "launcher/platform/destination_writer.h"
#include "launcher/platform/text_line_end.h"

namespace launcher {

bool MarkerExists(const std::filesystem::path& marker) {
  std::error_code error;
  return std::filesystem::exists(marker, error);
}

bool WriteMarker(const std::filesystem::path& folder, const std::filesystem::path& name) {
  return DestinationWriter(folder).WriteWholeFile(name, std::string("ok") + kTextLineEnd).ok();
}

}  // namespace launcher
