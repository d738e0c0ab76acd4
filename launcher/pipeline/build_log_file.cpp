/*
 * Opens the build log through the destination writer and passes the open file on as a text stream
 * the caller owns.
 */
#include "launcher/pipeline/build_log_file.h"

#include "launcher/platform/destination_writer.h"

namespace launcher {

UniqueFile OpenBuildLog(const std::filesystem::path& install_dir) {
  InPlaceFile file;
  if (!DestinationWriter(install_dir).OpenInPlace(kBuildLogName, InPlaceOpen::Truncate, file).ok()) return nullptr;
  return UniqueFile(file.ReleaseAsTextStream());
}

}  // namespace launcher
