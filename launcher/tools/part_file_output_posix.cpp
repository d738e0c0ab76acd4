#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "launcher/tools/part_file_output.h"

namespace launcher {
namespace {

int Fd(std::intptr_t native) { return static_cast<int>(native); }

}  // namespace

PartFileOutput::~PartFileOutput() { Close(); }

bool PartFileOutput::Create(const std::filesystem::path& path) {
  Close();
  unlink(path.c_str());  // removes a link, not its target; a folder stays, and the open below fails
  // O_EXCL fails on anything still at the path, a dangling link included; O_NOFOLLOW makes sure.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  native_ = fd;
  return true;
}

bool PartFileOutput::Write(const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = write(Fd(native_), bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
  return true;
}

bool PartFileOutput::Close() {
  if (!is_open()) return false;
  const int fd = Fd(native_);
  native_ = kClosed;
  return close(fd) == 0;
}

}  // namespace launcher
