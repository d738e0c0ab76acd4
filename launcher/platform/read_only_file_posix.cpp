// POSIX: opened without blocking (a FIFO with no writer would otherwise hold the open forever),
// then fstat on the descriptor decides; reads use pread, so no shared position moves.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>

#include "launcher/platform/read_only_file.h"
#include "launcher/platform/read_only_file_posix.h"
#include "launcher/platform/unique_fd_posix.h"

namespace launcher {
namespace {

class PosixReadOnlyFile final : public ReadOnlyFile {
 public:
  PosixReadOnlyFile(UniqueFd fd, std::uint64_t size) : fd_(std::move(fd)), size_(size) {}

  std::int64_t ReadSome(std::uint64_t position, void* buffer, std::size_t length) override {
    if (position > static_cast<std::uint64_t>(INT64_MAX)) {
      errno = EINVAL;  // what pread says of an offset it cannot take
      return -1;
    }
    for (;;) {
      const ssize_t got = ::pread(fd_.Get(), buffer, length, static_cast<off_t>(position));
      if (got >= 0) return got;
      if (errno != EINTR) return -1;
    }
  }

  std::uint64_t Size() const override { return size_; }
  int Descriptor() const { return fd_.Get(); }

 private:
  UniqueFd fd_;
  std::uint64_t size_;
};

}  // namespace

int DescriptorOf(const ReadOnlyFile& file) {
  const auto* ours = dynamic_cast<const PosixReadOnlyFile*>(&file);
  return ours != nullptr ? ours->Descriptor() : -1;
}

std::unique_ptr<ReadOnlyFile> OpenRegularFile(const std::filesystem::path& path) {
  std::string unused;
  return OpenRegularFile(path, unused);
}

std::unique_ptr<ReadOnlyFile> OpenRegularFile(const std::filesystem::path& path, std::string& why) {
  const auto refuse = [&why](int error) {
    why = std::generic_category().message(error);
    return nullptr;
  };
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd) return refuse(errno);
  struct stat status {};
  if (::fstat(fd.Get(), &status) != 0) return refuse(errno);
  if (!S_ISREG(status.st_mode)) return refuse(S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
  // Non-blocking means nothing for a regular file's reads on local disks, but some network and
  // user-space file systems honour it; reads must wait for their data.
  const int flags = ::fcntl(fd.Get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return refuse(errno);
  return std::make_unique<PosixReadOnlyFile>(std::move(fd), static_cast<std::uint64_t>(status.st_size));
}

std::string LastReadErrorText() { return std::generic_category().message(errno); }

}  // namespace launcher
