// POSIX: every folder below the root is opened with openat and O_NOFOLLOW from its parent's
// descriptor, so a link met on the way is seen at the moment it would be used, and what is
// checked is what is written into. The temporary file is created exclusively (O_EXCL and
// O_NOFOLLOW after removing any leftover), and renameat replaces the target's directory entry,
// which is the link itself when the target is one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "launcher/platform/destination_writer.h"
#include "launcher/platform/destination_writer_platform.h"
#include "launcher/platform/unique_fd_posix.h"

namespace launcher {
namespace {

WriteStatus Failure(WriteFailure failure, const std::filesystem::path& path, int error) {
  WriteStatus status;
  status.failure = failure;
  status.path = path;
  if (error != 0) status.system_text = std::generic_category().message(error);
  return status;
}

bool IsLinkIn(int folder, const std::filesystem::path& name) {
  struct stat status {};
  return ::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode);
}

int OpenFolderAt(int parent, const std::filesystem::path& name) {
  return ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Every file is flushed before its rename. Asking the kernel to start writing each piece back as
// soon as it is written keeps the disk busy while the next piece is read, so the flush at the end
// waits only for the last pieces instead of the whole file.
constexpr std::uint64_t kWritebackPiece = 8u << 20;

void StartWriteback(int fd, std::uint64_t from, std::uint64_t to) {
#ifdef __linux__
  ::sync_file_range(fd, static_cast<off_t>(from), static_cast<off_t>(to - from), SYNC_FILE_RANGE_WRITE);
#else
  (void)fd, (void)from, (void)to;
#endif
}

}  // namespace

struct DestinationFile::State {
  UniqueFd file;
  UniqueFd folder;
  std::filesystem::path name;
  std::filesystem::path temporary;
  std::filesystem::path target;  // for messages
  std::uint64_t written = 0;
  std::uint64_t written_back = 0;  // where the last StartWriteback ended
  bool committed = false;

  ~State() {
    if (committed) return;
    file.Reset();
    ::unlinkat(folder.Get(), temporary.c_str(), 0);
  }
};

class PosixPlatform final : public DestinationWriter::Platform {
 public:
  WriteStatus OpenRoot(const std::filesystem::path& path, bool create) override {
    if (root_) return {};
    root_.Reset(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!root_ && errno == ENOENT && create) {
      std::error_code ignored;
      std::filesystem::create_directories(path, ignored);
      root_.Reset(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    }
    return root_ ? WriteStatus{} : Failure(WriteFailure::CannotCreate, path, errno);
  }

  WriteStatus EnterFolder(const std::vector<std::filesystem::path>& parts, std::size_t count, bool create,
                          std::filesystem::path& shown) override {
    folder_.Reset(::fcntl(root_.Get(), F_DUPFD_CLOEXEC, 0));
    if (!folder_) return Failure(WriteFailure::CannotCreate, shown, errno);
    for (std::size_t i = 0; i < count; ++i) {
      shown /= parts[i];
      int next = OpenFolderAt(folder_.Get(), parts[i]);
      if (next < 0 && errno == ENOENT && create) {
        if (::mkdirat(folder_.Get(), parts[i].c_str(), 0777) != 0 && errno != EEXIST) {
          return Failure(WriteFailure::CannotCreate, shown, errno);
        }
        next = OpenFolderAt(folder_.Get(), parts[i]);
      }
      if (next < 0) {
        const int error = errno;
        if (IsLinkIn(folder_.Get(), parts[i])) return Failure(WriteFailure::LinkInTheWay, shown, 0);
        return Failure(WriteFailure::CannotCreate, shown, error);
      }
      folder_.Reset(next);
    }
    return {};
  }

  bool HasFileOfSize(const std::filesystem::path& name, std::uint64_t size) override {
    struct stat status {};
    return ::fstatat(folder_.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode) &&
           static_cast<std::uint64_t>(status.st_size) == size;
  }

  WriteStatus CreateTemporary(const std::filesystem::path& name, const std::filesystem::path& target,
                              std::unique_ptr<DestinationFile::State>& state) override;
  WriteStatus OpenInPlace(const std::filesystem::path& name, const std::filesystem::path& target, bool truncate,
                          InPlaceFile& file) override;

 private:
  UniqueFd root_;
  UniqueFd folder_;  // the folder entered last
};

DestinationFile::DestinationFile() = default;
DestinationFile::~DestinationFile() = default;
DestinationFile::DestinationFile(DestinationFile&& other) noexcept = default;
DestinationFile& DestinationFile::operator=(DestinationFile&& other) noexcept = default;

bool DestinationFile::is_open() const { return state_ && state_->file; }

WriteStatus DestinationFile::MarkRunnable() {
  if (!is_open()) return Failure(WriteFailure::WriteFailed, state_ ? state_->target : std::filesystem::path(), EBADF);
  // Read and run for everyone, write for the owner, as a program is installed; the umask the
  // file was created under has already taken what the user does not want given.
  struct stat status = {};
  if (::fstat(state_->file.Get(), &status) != 0) return Failure(WriteFailure::WriteFailed, state_->target, errno);
  const mode_t runnable = status.st_mode | ((status.st_mode & 0444) >> 2);
  if (::fchmod(state_->file.Get(), runnable & 07777) != 0) {
    return Failure(WriteFailure::WriteFailed, state_->target, errno);
  }
  return {};
}

WriteStatus DestinationFile::Write(const void* data, std::size_t length) {
  if (!is_open()) return Failure(WriteFailure::WriteFailed, state_ ? state_->target : std::filesystem::path(), EBADF);
  const auto* bytes = static_cast<const char*>(data);
  while (length > 0) {
    const ssize_t wrote = ::write(state_->file.Get(), bytes, length);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return Failure(WriteFailure::WriteFailed, state_->target, wrote < 0 ? errno : ENOSPC);
    bytes += wrote;
    length -= static_cast<std::size_t>(wrote);
    state_->written += static_cast<std::uint64_t>(wrote);
  }
  if (state_->written - state_->written_back >= kWritebackPiece) {
    StartWriteback(state_->file.Get(), state_->written_back, state_->written);
    state_->written_back = state_->written;
  }
  return {};
}

WriteStatus DestinationFile::Commit() {
  if (!is_open()) return Failure(WriteFailure::WriteFailed, state_ ? state_->target : std::filesystem::path(), EBADF);
  // On the disk before the name: after a power loss the name must not stand for missing data.
  if (::fsync(state_->file.Get()) != 0) return Failure(WriteFailure::WriteFailed, state_->target, errno);
  if (::close(state_->file.Release()) != 0) return Failure(WriteFailure::WriteFailed, state_->target, errno);
  if (::renameat(state_->folder.Get(), state_->temporary.c_str(), state_->folder.Get(), state_->name.c_str()) != 0) {
    return Failure(WriteFailure::WriteFailed, state_->target, errno);
  }
  state_->committed = true;
  return {};
}

WriteStatus PosixPlatform::CreateTemporary(const std::filesystem::path& name, const std::filesystem::path& target,
                                           std::unique_ptr<DestinationFile::State>& state) {
  struct stat existing {};
  if (::fstatat(folder_.Get(), name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(existing.st_mode)) {
    return Failure(WriteFailure::CannotCreate, target, EISDIR);
  }
  const std::filesystem::path temporary = TemporaryNameFor(name);
  ::unlinkat(folder_.Get(), temporary.c_str(), 0);
  UniqueFd out(::openat(folder_.Get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!out) return Failure(WriteFailure::CannotCreate, target, errno);
  state = std::make_unique<DestinationFile::State>();
  state->file = std::move(out);
  state->folder = std::move(folder_);
  state->name = name;
  state->temporary = temporary;
  state->target = target;
  return {};
}

// Whatever stands at the place and is not a plain file of one name goes first. The open then
// never follows a link (O_NOFOLLOW) nor waits on a pipe (O_NONBLOCK), and what was opened is
// checked again, so a place changed in between is refused rather than written through.
WriteStatus PosixPlatform::OpenInPlace(const std::filesystem::path& name, const std::filesystem::path& target,
                                       bool truncate, InPlaceFile& file) {
  const auto plain = [](const struct stat& status) { return S_ISREG(status.st_mode) && status.st_nlink == 1; };
  struct stat existing {};
  if (::fstatat(folder_.Get(), name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISDIR(existing.st_mode)) return Failure(WriteFailure::CannotCreate, target, EISDIR);
    if (!plain(existing) && ::unlinkat(folder_.Get(), name.c_str(), 0) != 0 && errno != ENOENT) {
      return Failure(WriteFailure::CannotCreate, target, errno);
    }
  }
  UniqueFd out(::openat(folder_.Get(), name.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
  if (!out) return Failure(WriteFailure::CannotCreate, target, errno);
  struct stat opened {};
  if (::fstat(out.Get(), &opened) != 0) return Failure(WriteFailure::CannotCreate, target, errno);
  if (!plain(opened)) return Failure(WriteFailure::CannotCreate, target, EEXIST);
  const int flags = ::fcntl(out.Get(), F_GETFL);
  if (flags < 0 || ::fcntl(out.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return Failure(WriteFailure::CannotCreate, target, errno);
  }
  if (truncate && ::ftruncate(out.Get(), 0) != 0) return Failure(WriteFailure::WriteFailed, target, errno);
  file = InPlaceFile(out.Release());
  return {};
}

std::unique_ptr<DestinationWriter::Platform> DestinationWriter::Platform::Make() {
  return std::make_unique<PosixPlatform>();
}

}  // namespace launcher
