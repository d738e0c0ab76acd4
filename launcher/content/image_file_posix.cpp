// POSIX: an open file descriptor read with pread, so reads never move a shared position.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

#include "launcher/content/image_file.h"

namespace launcher {
namespace {

class PosixImageFile final : public ImageFile {
 public:
  explicit PosixImageFile(int fd) : fd_(fd) {}
  ~PosixImageFile() override { ::close(fd_); }
  // The object owns the descriptor, and a copy would close it a second time.
  PosixImageFile(const PosixImageFile&) = delete;
  PosixImageFile& operator=(const PosixImageFile&) = delete;

  bool ReadAt(std::uint64_t position, void* buffer, std::size_t length) override {
    auto* out = static_cast<unsigned char*>(buffer);
    while (length > 0) {
      // off_t is signed, so a larger position would turn negative in the cast below.
      if (position > static_cast<std::uint64_t>(INT64_MAX)) return false;
      const ssize_t got = ::pread(fd_, out, length, static_cast<off_t>(position));
      // A signal interrupted the call before any byte arrived, so the same read is repeated.
      if (got < 0 && errno == EINTR) continue;
      // 0 means the end of the file: with 10 bytes asked and 6 left, one pass takes 6 and the next
      // fails, leaving the buffer partly filled.
      if (got <= 0) return false;
      out += got;
      position += static_cast<std::uint64_t>(got);
      length -= static_cast<std::size_t>(got);
    }
    return true;
  }

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<ImageFile> OpenImageFile(const std::filesystem::path& path) {
  // O_CLOEXEC keeps programs started by exec from inheriting the descriptor.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  return std::make_unique<PosixImageFile>(fd);
}

}  // namespace launcher
