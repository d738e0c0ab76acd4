// What DestinationWriter asks of the platform: the root, the folders below it entered one by one
// without following links, and new files in the folder entered last. The steps of each operation
// are the same everywhere (destination_writer.cpp); only these primitives differ.
//
// This is also the writer's seam for tests: a Platform of their own (often one that wraps the real
// one, Make()) sees every flush and rename and can hold them or make them fail.
#ifndef ORVANE_LAUNCHER_PLATFORM_DESTINATION_WRITER_PLATFORM_H
#define ORVANE_LAUNCHER_PLATFORM_DESTINATION_WRITER_PLATFORM_H

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "launcher/platform/destination_writer.h"

namespace launcher {

// One new file under its temporary name. Destroying it before Rename removes the temporary file.
// Flush and Rename may run on another thread than the one that wrote the file, never together.
struct DestinationFile::State {
  virtual ~State() = default;

  virtual bool IsOpen() const = 0;
  // The bytes written so far.
  virtual std::uint64_t Size() const = 0;
  virtual WriteStatus Write(const void* data, std::size_t length) = 0;
  virtual WriteStatus MarkRunnable() = 0;
  // Appends up to `length` bytes of `source` from `position` without passing them through our
  // memory, where the platform can; `copied` says how many. Fewer than `length` (0 included) with
  // no failure means the rest has to come through a buffer.
  virtual WriteStatus CopyFrom(const ReadOnlyFile& source, std::uint64_t position, std::uint64_t length,
                               std::uint64_t& copied) = 0;
  // The data on the disk, then the file closed.
  virtual WriteStatus Flush() = 0;
  // The flushed file renamed over its target.
  virtual WriteStatus Rename() = 0;
};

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
  // In the folder entered last: the file `temporary` for `name`, created afresh (whatever has that
  // name is removed first), into `state`. `target` names the target in messages.
  virtual WriteStatus CreateTemporary(const std::filesystem::path& name, const std::filesystem::path& temporary,
                                      const std::filesystem::path& target,
                                      std::unique_ptr<DestinationFile::State>& state) = 0;
  // The folder entered last flushed, so that the names renamed into it stay after a power loss.
  // `shown` names it in messages.
  virtual WriteStatus FlushFolder(const std::filesystem::path& shown) = 0;
  // In the folder entered last: `name` opened at its place, as OpenInPlace describes.
  virtual WriteStatus OpenInPlace(const std::filesystem::path& name, const std::filesystem::path& target, bool truncate,
                                  InPlaceFile& file) = 0;

  // In the folder entered last: the existing regular file `name`, opened to append to it, never
  // through a link.
  virtual WriteStatus OpenExisting(const std::filesystem::path& name, const std::filesystem::path& target,
                                   std::unique_ptr<AppendingFile::State>& state) = 0;

  static std::unique_ptr<Platform> Make();
};

}  // namespace launcher

#endif
