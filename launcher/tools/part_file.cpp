#include "launcher/tools/part_file.h"

#include <system_error>

#include "launcher/platform/move_file.h"
#include "launcher/platform/remove_path.h"
#include "launcher/tools/download_messages.h"

namespace launcher {

PartFile::PartFile(const std::filesystem::path& destination) : destination_(destination), path_(PathFor(destination)) {}

PartFile::~PartFile() {
  Close();
  if (moved_ || kept_) return;
  std::error_code ignored;
  RemovePath(path_, ignored);  // a link left at the path is removed itself
}

std::filesystem::path PartFile::PathFor(const std::filesystem::path& destination) {
  return std::filesystem::path(destination) += ".part";
}

bool PartFile::Open() {
  std::error_code ignored;
  if (destination_.has_parent_path()) std::filesystem::create_directories(destination_.parent_path(), ignored);
  size_ = 0;
  return out_.Create(path_);
}

bool PartFile::OpenToAppend(std::uint64_t size) {
  DestinationWriter writer(path_.has_parent_path() ? path_.parent_path() : std::filesystem::path("."));
  if (!writer.OpenForAppend(path_.filename(), appending_).ok()) return false;
  if (appending_.size() != size) {
    appending_ = AppendingFile();
    return false;
  }
  size_ = size;
  return true;
}

bool PartFile::Write(const char* bytes, std::size_t count) {
  const bool wrote = appending_.is_open() ? appending_.Write(bytes, count).ok() : out_.Write(bytes, count);
  if (!wrote) write_failed_ = true;
  if (!write_failed_) size_ += count;
  return !write_failed_;
}

bool PartFile::Close() {
  if (appending_.is_open()) return appending_.Close().ok();
  return out_.Close();
}

bool PartFile::Commit(const std::string& url, std::uint64_t total, std::string& error) {
  // A failed write or close means the bytes on disk are not the bytes received.
  const bool closed = Close();
  if (!closed || write_failed_) {
    error = SaveFailedMessage(destination_);
    return false;
  }
  if (total != 0 && size_ != total) {
    error = IncompleteMessage(url);
    return false;
  }
  if (!MoveReplacing(path_, destination_)) {
    error = SaveFailedMessage(destination_);
    return false;
  }
  moved_ = true;
  return true;
}

}  // namespace launcher
