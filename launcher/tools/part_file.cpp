#include "launcher/tools/part_file.h"

#include <system_error>

#include "launcher/platform/move_file.h"
#include "launcher/tools/download_messages.h"

namespace launcher {

PartFile::PartFile(const std::filesystem::path& destination)
    : destination_(destination), path_(std::filesystem::path(destination) += ".part") {}

PartFile::~PartFile() {
  if (moved_) return;
  if (out_.is_open()) out_.close();
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

bool PartFile::Open() {
  std::error_code ignored;
  if (destination_.has_parent_path()) std::filesystem::create_directories(destination_.parent_path(), ignored);
  out_.open(path_, std::ios::binary | std::ios::trunc);
  return out_.is_open();
}

bool PartFile::Write(const char* bytes, std::size_t count) {
  out_.write(bytes, static_cast<std::streamsize>(count));
  return static_cast<bool>(out_);
}

bool PartFile::Commit(const std::string& url, std::uint64_t received, std::uint64_t total, std::string& error) {
  out_.close();
  // A failed write or close means the bytes on disk are not the bytes received.
  if (out_.fail()) {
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
