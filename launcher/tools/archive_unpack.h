// Unpacks a tool archive or the launcher's update package in the launcher's own process, for a
// Windows that has no tar.exe (Wine and Proton ship none): .zip (stored or deflated), .tar.gz and
// .tar.xz, told apart by their first bytes, inflated by zlib and decompressed by liblzma.
//
// Everything lands through the destination writer, under its rules: nothing is written through a
// link below the destination, and every file appears whole under its name. A name that would land
// outside the destination (absolute, climbing, or outside the archive's top folder when one is
// given) and a link that may lead out of it fail the unpack before anything of that entry is
// written. Links that stay inside are made as copies of the files they name, since making links
// on Windows takes a privilege players do not have; a link to anything else fails the unpack.
// Devices, FIFOs and sparse files fail it too. A killed or failed unpack leaves what it finished;
// running it again over that writes every file anew, as tar would.
#ifndef ORVANE_LAUNCHER_TOOLS_ARCHIVE_UNPACK_H
#define ORVANE_LAUNCHER_TOOLS_ARCHIVE_UNPACK_H

#include <filesystem>
#include <functional>
#include <string>

#include "launcher/platform/callbacks.h"
#include "launcher/platform/destination_writer.h"

namespace launcher {

enum class UnpackFailure {
  None,
  Damaged,       // unreadable, damaged, or not one of the formats
  LeadsOutside,  // a name or a link that may lead outside the destination
  Unsupported,   // an entry of a kind, or a compression, that is not unpacked
  WriteFailed,
  Cancelled,
};

struct UnpackResult {
  UnpackFailure failure = UnpackFailure::None;
  std::string reason;  // a sentence for the log, naming the archive and what went wrong

  bool ok() const { return failure == UnpackFailure::None; }
};

struct UnpackOptions {
  // The archive's own top folder, which is the writer's root: its entries must all lie in it.
  // Empty: the entries land below the root under their whole names.
  std::string top_folder;
  ProgressFn progress;  // the archive's bytes read and its size, after every entry and piece of data
  CancelFn cancel;      // asked before every entry and piece of data
};

UnpackResult UnpackArchive(const std::filesystem::path& archive, DestinationWriter& writer,
                           const UnpackOptions& options);

using UnpackArchiveFn = std::function<UnpackResult(const std::filesystem::path& archive, DestinationWriter& writer,
                                                   const UnpackOptions& options)>;

}  // namespace launcher

#endif
