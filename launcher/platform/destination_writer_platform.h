// What DestinationWriter asks of the platform: the root, the folders below it entered one by one
// without following links, and new files in the folder entered last. The steps of each operation
// are the same everywhere (destination_writer.cpp); only these primitives differ.
#ifndef ORVANE_LAUNCHER_PLATFORM_DESTINATION_WRITER_PLATFORM_H
#define ORVANE_LAUNCHER_PLATFORM_DESTINATION_WRITER_PLATFORM_H

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "launcher/platform/destination_writer.h"

namespace launcher {

struct DestinationWriter::Platform {
  virtual ~Platform() = default;

  // The root is ready to be written into; with `create` it is made with its missing parents.
  // The root itself may be a link.
  virtual WriteStatus OpenRoot(const std::filesystem::path& root, bool create) = 0;
  // Enters the folder of the first `count` of `parts` below the root, never through a link,
  // making missing folders when `create` is set. `shown` starts as the root and follows along,
  // so that it names the place of a failure.
  virtual WriteStatus EnterFolder(const std::vector<std::filesystem::path>& parts, std::size_t count, bool create,
                                  std::filesystem::path& shown) = 0;
  // In the folder entered last: whether `name` is a regular file (not a link) of `size` bytes.
  virtual bool HasFileOfSize(const std::filesystem::path& name, std::uint64_t size) = 0;
  // In the folder entered last: the temporary file for `name`, created afresh, into `state`.
  // `target` names the target in messages.
  virtual WriteStatus CreateTemporary(const std::filesystem::path& name, const std::filesystem::path& target,
                                      std::unique_ptr<DestinationFile::State>& state) = 0;
  // In the folder entered last: `name` opened at its place, as OpenInPlace describes.
  virtual WriteStatus OpenInPlace(const std::filesystem::path& name, const std::filesystem::path& target, bool truncate,
                                  InPlaceFile& file) = 0;

  static std::unique_ptr<Platform> Make();
};

}  // namespace launcher

#endif
