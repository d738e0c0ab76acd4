// Where an archive's entries go while it is unpacked in process (archive_unpack.h): folders and
// files through the destination writer as they come, links at the end as copies of the files they
// name, once every file is in place. Each operation returns the failure that ends the unpack, or
// none.
#ifndef ORVANE_LAUNCHER_TOOLS_UNPACK_TARGET_H
#define ORVANE_LAUNCHER_TOOLS_UNPACK_TARGET_H

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/tools/archive_unpack.h"
#include "launcher/tools/byte_stream.h"

namespace launcher {

// An entry's name in double quotes, fit for a reason whatever bytes it holds.
std::string QuotedEntryName(std::string_view name);

class UnpackTarget {
 public:
  // `archive` names the archive in the reasons; `piece_done` is called after every piece of data.
  UnpackTarget(DestinationWriter& writer, const std::filesystem::path& archive, const UnpackOptions& options,
               std::function<void()> piece_done);

  UnpackResult Folder(std::string_view name);
  // The file's bytes are what `data` gives until it ends; -1 from it is a damaged archive. `mode`'s
  // execute bits make the file runnable.
  UnpackResult File(std::string_view name, std::uint32_t mode, ByteStream& data);
  // A symbolic link's target is read from the link's own folder; a hard link's names an entry of
  // the archive.
  UnpackResult Link(std::string_view name, std::string_view target, bool hard);
  // The links, copied from what they name, and every file in place.
  UnpackResult Finish();

  UnpackResult Failure(UnpackFailure failure, const std::string& what) const;
  UnpackResult Stopped() const;  // the result of a cancel

 private:
  struct PendingLink {
    std::filesystem::path place;
    std::filesystem::path target;  // below the root
    std::string shown;             // the entry's name and target, for a reason
  };

  UnpackResult Place(std::string_view name, std::filesystem::path& place) const;
  UnpackResult WriteFailure(const WriteStatus& status) const;
  // The file a link leads to, through other links; false when it leads to no file.
  bool FileOf(const std::filesystem::path& place, std::filesystem::path& file) const;

  DestinationWriter& writer_;
  std::string archive_name_;
  const UnpackOptions& options_;
  std::function<void()> piece_done_;
  std::vector<unsigned char> buffer_;
  std::set<std::filesystem::path> files_;               // written below the root
  std::map<std::filesystem::path, PendingLink> links_;  // by their places
  std::vector<std::filesystem::path> link_order_;       // as the archive lists them
};

}  // namespace launcher

#endif
