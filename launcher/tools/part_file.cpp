#include "launcher/tools/part_file.h"

#include <system_error>

#include "launcher/platform/move_file.h"
#include "launcher/tools/download_messages.h"

namespace launcher {

PartFile::PartFile(const std::filesystem::path& destination)
    : destination_(destination), path_(std::filesystem::path(destination) += ".part") {}

PartFile::~PartFile() {
  if (moved_) return;
  out_.Close();
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);  // a link left at the path is removed itself
}

bool PartFile::Open() {
  std::error_code ignored;
  if (destination_.has_parent_path()) std::filesystem::create_directories(destination_.parent_path(), ignored);
  return out_.Create(path_);
}

bool PartFile::Write(const char* bytes, std::size_t count) {
  if (!out_.Write(bytes, count)) write_failed_ = true;
  return !write_failed_;
}

bool PartFile::Commit(const std::string& url, std::uint64_t received, std::uint64_t total, std::string& error) {
  // A failed write or close means the bytes on disk are not the bytes received.
  const bool closed = out_.Close();
  if (!closed || write_failed_) {
    error = SaveFailedMessage(destination_);
    return false;
  }
  if (total != 0 && received != total) {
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
