/*
 * Opens a text file with fopen, emptying it if it exists; the result is empty on failure.
 */
#include "launcher/pipeline/build_log_file.h"

namespace launcher {

UniqueFile OpenTextFileForWriting(const std::filesystem::path& file) {
  return UniqueFile(std::fopen(file.c_str(), "w"));
}

}  // namespace launcher
