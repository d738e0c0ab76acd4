// O_CREAT | O_EXCL with mode 0600 (and fchmod to 0600 whatever the umask made of it); O_NOFOLLOW
// and O_EXCL together refuse a link at the place.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/owner_only_file.h"
#include "launcher/platform/unique_fd_posix.h"

namespace cli {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

bool WriteNewOwnerOnlyFile(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
  launcher::UniqueFd fd(open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd) {
    error = std::strerror(errno);
    return false;
  }
  const bool written = fchmod(fd.Get(), 0600) == 0 && WriteAll(fd.Get(), bytes) && fsync(fd.Get()) == 0;
  const int cause = errno;
  if (written && close(fd.Release()) == 0) return true;
  error = std::strerror(written ? errno : cause);
  unlink(file.c_str());
  return false;
}

}  // namespace cli
