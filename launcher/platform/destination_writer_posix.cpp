// POSIX: every folder below the root is opened with openat and O_NOFOLLOW from its parent's
// descriptor, so a link met on the way is seen at the moment it would be used, and what is
// checked is what is written into. The temporary file is created exclusively (O_EXCL and
// O_NOFOLLOW after removing any leftover), and renameat replaces the target's directory entry,
// which is the link itself when the target is one. A folder is flushed with fsync on its own
// descriptor. Bytes of a file opened by OpenRegularFile are copied in the kernel through the
// platform's CopyRangeCall (copy_file_range).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

#include "launcher/platform/destination_writer.h"
#include "launcher/platform/destination_writer_platform.h"
#include "launcher/platform/destination_writer_posix.h"
#include "launcher/platform/read_only_file_posix.h"
#include "launcher/platform/unique_fd_posix.h"

namespace launcher {
namespace {

SystemRefusal RefusalOf(int error) {
  if (error == EACCES || error == EPERM) return SystemRefusal::AccessDenied;
  return error == EROFS ? SystemRefusal::WriteProtected : SystemRefusal::None;
}

WriteStatus Failure(WriteFailure failure, const std::filesystem::path& path, int error) {
  WriteStatus status;
  status.failure = failure;
  status.path = path;
  if (error != 0) status.system_text = std::generic_category().message(error);
  status.refusal = RefusalOf(error);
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

// The temporary file, open for writing, and the folder it lies in.
class PosixFile final : public DestinationFile::State {
 public:
  PosixFile(UniqueFd file, UniqueFd folder, std::filesystem::path name, std::filesystem::path temporary,
            std::filesystem::path target, const CopyRangeCall& copy_range)
      : file_(std::move(file)),
        folder_(std::move(folder)),
        name_(std::move(name)),
        temporary_(std::move(temporary)),
        target_(std::move(target)),
        copy_range_(copy_range) {}

  ~PosixFile() override {
    if (renamed_) return;
    file_.Reset();
    ::unlinkat(folder_.Get(), temporary_.c_str(), 0);
  }

  bool IsOpen() const override { return static_cast<bool>(file_); }
  std::uint64_t Size() const override { return written_; }

  WriteStatus Write(const void* data, std::size_t length) override {
    if (!file_) return Failure(WriteFailure::WriteFailed, target_, EBADF);
    const auto* bytes = static_cast<const char*>(data);
    while (length > 0) {
      const ssize_t wrote = ::write(file_.Get(), bytes, length);
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) return Failure(WriteFailure::WriteFailed, target_, wrote < 0 ? errno : ENOSPC);
      bytes += wrote;
      length -= static_cast<std::size_t>(wrote);
      Wrote(static_cast<std::uint64_t>(wrote));
    }
    return {};
  }

  // Any failure of the call leaves the rest to the buffered path, which then meets the error
  // itself if there is one and tells a read from a write: the call's own errors do not say which
  // of the two files failed. The ones it is known for mean only "not here": EXDEV (two file
  // systems), EINVAL and EOPNOTSUPP (a file system that cannot), ENOSYS (an older kernel).
  WriteStatus CopyFrom(const ReadOnlyFile& source, std::uint64_t position, std::uint64_t length,
                       std::uint64_t& copied) override {
    copied = 0;
    if (!file_) return Failure(WriteFailure::WriteFailed, target_, EBADF);
    const int from = DescriptorOf(source);
    if (from < 0 || position > static_cast<std::uint64_t>(INT64_MAX) - length) return {};
    off_t at = static_cast<off_t>(position);
    while (copied < length) {
      const ssize_t got = copy_range_(from, &at, file_.Get(), static_cast<std::size_t>(length - copied));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;  // 0: the source ended early, which the buffered path reports
      copied += static_cast<std::uint64_t>(got);
      Wrote(static_cast<std::uint64_t>(got));
    }
    return {};
  }

  WriteStatus MarkRunnable() override {
    if (!file_) return Failure(WriteFailure::WriteFailed, target_, EBADF);
    // Read and run for everyone, write for the owner, as a program is installed; the umask the
    // file was created under has already taken what the user does not want given.
    struct stat status = {};
    if (::fstat(file_.Get(), &status) != 0) return Failure(WriteFailure::WriteFailed, target_, errno);
    const mode_t runnable = status.st_mode | ((status.st_mode & 0444) >> 2);
    if (::fchmod(file_.Get(), runnable & 07777) != 0) return Failure(WriteFailure::WriteFailed, target_, errno);
    return {};
  }

  // On the disk before the name: after a power loss the name must not stand for missing data.
  WriteStatus Flush() override {
    if (!file_) return Failure(WriteFailure::WriteFailed, target_, EBADF);
    if (::fsync(file_.Get()) != 0) return Failure(WriteFailure::WriteFailed, target_, errno);
    if (::close(file_.Release()) != 0) return Failure(WriteFailure::WriteFailed, target_, errno);
    return {};
  }

  WriteStatus Rename() override {
    if (file_ || renamed_) return Failure(WriteFailure::WriteFailed, target_, EBADF);
    if (::renameat(folder_.Get(), temporary_.c_str(), folder_.Get(), name_.c_str()) != 0) {
      return Failure(WriteFailure::WriteFailed, target_, errno);
    }
    renamed_ = true;
    return {};
  }

 private:
  void Wrote(std::uint64_t bytes) {
    written_ += bytes;
    if (written_ - written_back_ >= kWritebackPiece) {
      StartWriteback(file_.Get(), written_back_, written_);
      written_back_ = written_;
    }
  }

  UniqueFd file_;
  UniqueFd folder_;
  const std::filesystem::path name_;
  const std::filesystem::path temporary_;
  const std::filesystem::path target_;  // for messages
  const CopyRangeCall copy_range_;
  std::uint64_t written_ = 0;
  std::uint64_t written_back_ = 0;  // where the last StartWriteback ended
  bool renamed_ = false;
};

class PosixPlatform final : public DestinationWriter::Platform {
 public:
  explicit PosixPlatform(CopyRangeCall copy_range) : copy_range_(std::move(copy_range)) {}

  WriteStatus OpenRoot(const std::filesystem::path& path, bool create) override {
    if (root_) return {};
    root_.Reset(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    int error = errno;
    if (!root_ && error == ENOENT && create) {
      // Why the folder could not be made (a read-only drive, no permission) is what the player
      // needs to hear, not that it is then missing.
      std::error_code made;
      std::filesystem::create_directories(path, made);
      root_.Reset(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      error = made ? made.value() : errno;
    }
    return root_ ? WriteStatus{} : Failure(WriteFailure::CannotCreate, path, error);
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

  WriteStatus CreateTemporary(const std::filesystem::path& name, const std::filesystem::path& temporary,
                              const std::filesystem::path& target,
                              std::unique_ptr<DestinationFile::State>& state) override;
  WriteStatus OpenInPlace(const std::filesystem::path& name, const std::filesystem::path& target, bool truncate,
                          InPlaceFile& file) override;
  WriteStatus OpenExisting(const std::filesystem::path& name, const std::filesystem::path& target,
                           std::unique_ptr<AppendingFile::State>& state) override;

  // A file system that cannot flush a folder on its own (EINVAL) keeps its names some other way.
  WriteStatus FlushFolder(const std::filesystem::path& shown) override {
    if (::fsync(folder_.Get()) != 0 && errno != EINVAL) return Failure(WriteFailure::WriteFailed, shown, errno);
    return {};
  }

 private:
  const CopyRangeCall copy_range_;
  UniqueFd root_;
  UniqueFd folder_;  // the folder entered last
};

WriteStatus PosixPlatform::CreateTemporary(const std::filesystem::path& name, const std::filesystem::path& temporary,
                                           const std::filesystem::path& target,
                                           std::unique_ptr<DestinationFile::State>& state) {
  struct stat existing {};
  if (::fstatat(folder_.Get(), name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(existing.st_mode)) {
    return Failure(WriteFailure::CannotCreate, target, EISDIR);
  }
  ::unlinkat(folder_.Get(), temporary.c_str(), 0);
  UniqueFd out(::openat(folder_.Get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!out) return Failure(WriteFailure::CannotCreate, target, errno);
  state = std::make_unique<PosixFile>(std::move(out), std::move(folder_), name, temporary, target, copy_range_);
  return {};
}

// Whatever stands at the place and is not a plain file of one name goes first. The open then
// never follows a link (O_NOFOLLOW) nor waits on a pipe (O_NONBLOCK), and what was opened is
// checked again, so a place changed in between is refused rather than written through. A file
// to keep that refuses writing itself (EACCES from its mode, EPERM when immutable) is opened for
// reading; EROFS is the drive's answer and stays a failure.
WriteStatus PosixPlatform::OpenInPlace(const std::filesystem::path& name, const std::filesystem::path& target,
                                       bool truncate, InPlaceFile& file) {
  const auto plain = [](const struct stat& status) { return S_ISREG(status.st_mode) && status.st_nlink == 1; };
  struct stat existing {};
  const bool exists = ::fstatat(folder_.Get(), name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
  if (exists) {
    if (S_ISDIR(existing.st_mode)) return Failure(WriteFailure::CannotCreate, target, EISDIR);
    if (!plain(existing) && ::unlinkat(folder_.Get(), name.c_str(), 0) != 0 && errno != ENOENT) {
      return Failure(WriteFailure::CannotCreate, target, errno);
    }
  }
  constexpr int kNeverThrough = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  UniqueFd out(::openat(folder_.Get(), name.c_str(), O_WRONLY | O_CREAT | kNeverThrough, 0666));
  if (!out && !truncate && exists && plain(existing) && (errno == EACCES || errno == EPERM)) {
    out.Reset(::openat(folder_.Get(), name.c_str(), O_RDONLY | kNeverThrough));
  }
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

struct AppendingFile::State {
  UniqueFd file;
  std::filesystem::path target;  // for messages
  std::uint64_t size = 0;
};

AppendingFile::AppendingFile() = default;
AppendingFile::~AppendingFile() = default;
AppendingFile::AppendingFile(AppendingFile&& other) noexcept = default;
AppendingFile& AppendingFile::operator=(AppendingFile&& other) noexcept = default;

bool AppendingFile::is_open() const { return state_ && state_->file; }
std::uint64_t AppendingFile::size() const { return state_ ? state_->size : 0; }

WriteStatus AppendingFile::Write(const void* data, std::size_t length) {
  if (!is_open()) return Failure(WriteFailure::WriteFailed, state_ ? state_->target : std::filesystem::path(), EBADF);
  const auto* bytes = static_cast<const char*>(data);
  while (length > 0) {
    const ssize_t wrote = ::write(state_->file.Get(), bytes, length);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return Failure(WriteFailure::WriteFailed, state_->target, wrote < 0 ? errno : ENOSPC);
    bytes += wrote;
    length -= static_cast<std::size_t>(wrote);
    state_->size += static_cast<std::uint64_t>(wrote);
  }
  return {};
}

WriteStatus AppendingFile::Close() {
  if (!is_open()) return Failure(WriteFailure::WriteFailed, state_ ? state_->target : std::filesystem::path(), EBADF);
  if (::close(state_->file.Release()) != 0) return Failure(WriteFailure::WriteFailed, state_->target, errno);
  return {};
}

// O_NOFOLLOW refuses a link at the name; O_NONBLOCK keeps a FIFO there from holding the open up,
// and the type of what was opened is checked before a byte is written. A file with another name
// (a hard link) is refused: appending would change the file under that name too.
WriteStatus PosixPlatform::OpenExisting(const std::filesystem::path& name, const std::filesystem::path& target,
                                        std::unique_ptr<AppendingFile::State>& state) {
  UniqueFd out(::openat(folder_.Get(), name.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!out) {
    const int error = errno;
    if (IsLinkIn(folder_.Get(), name)) return Failure(WriteFailure::LinkInTheWay, target, 0);
    return Failure(WriteFailure::CannotCreate, target, error);
  }
  struct stat status {};
  if (::fstat(out.Get(), &status) != 0) return Failure(WriteFailure::CannotCreate, target, errno);
  if (!S_ISREG(status.st_mode)) return Failure(WriteFailure::CannotCreate, target, EINVAL);
  if (status.st_nlink != 1) return Failure(WriteFailure::CannotCreate, target, EMLINK);
  const int flags = ::fcntl(out.Get(), F_GETFL);
  if (flags < 0 || ::fcntl(out.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return Failure(WriteFailure::CannotCreate, target, errno);
  }
  state = std::make_unique<AppendingFile::State>();
  state->file = std::move(out);
  state->target = target;
  state->size = static_cast<std::uint64_t>(status.st_size);
  return {};
}

ssize_t SystemCopyRange(int from, off_t* from_position, int to, std::size_t length) {
#ifdef __linux__
  return ::copy_file_range(from, from_position, to, nullptr, length, 0);
#else
  (void)from, (void)from_position, (void)to, (void)length;
  errno = ENOSYS;
  return -1;
#endif
}

std::unique_ptr<DestinationWriter::Platform> MakePosixPlatform(CopyRangeCall copy_range) {
  return std::make_unique<PosixPlatform>(std::move(copy_range));
}

std::unique_ptr<DestinationWriter::Platform> DestinationWriter::Platform::Make() {
  return MakePosixPlatform(SystemCopyRange);
}

}  // namespace launcher
