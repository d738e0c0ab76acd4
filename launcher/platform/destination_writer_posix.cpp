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

struct DestinationWriter::Platform {
  UniqueFd root;

  // The root's descriptor, opened once; the root may be a link, and its missing parents are made
  // when `create` is set.
  WriteStatus OpenRoot(const std::filesystem::path& path, bool create) {
    if (root) return {};
    root.Reset(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!root && errno == ENOENT && create) {
      std::error_code ignored;
      std::filesystem::create_directories(path, ignored);
      root.Reset(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    }
    return root ? WriteStatus{} : Failure(WriteFailure::CannotCreate, path, errno);
  }

  // The folder of the first `count` components below the root, each made when missing and
  // `create` is set. `shown` follows along for messages.
  WriteStatus OpenFolder(const std::vector<std::filesystem::path>& parts, std::size_t count, bool create,
                         std::filesystem::path& shown, UniqueFd& folder) {
    folder.Reset(::fcntl(root.Get(), F_DUPFD_CLOEXEC, 0));
    if (!folder) return Failure(WriteFailure::CannotCreate, shown, errno);
    for (std::size_t i = 0; i < count; ++i) {
      shown /= parts[i];
      int next = OpenFolderAt(folder.Get(), parts[i]);
      if (next < 0 && errno == ENOENT && create) {
        if (::mkdirat(folder.Get(), parts[i].c_str(), 0777) != 0 && errno != EEXIST) {
          return Failure(WriteFailure::CannotCreate, shown, errno);
        }
        next = OpenFolderAt(folder.Get(), parts[i]);
      }
      if (next < 0) {
        const int error = errno;
        if (IsLinkIn(folder.Get(), parts[i])) return Failure(WriteFailure::LinkInTheWay, shown, 0);
        return Failure(WriteFailure::CannotCreate, shown, error);
      }
      folder.Reset(next);
    }
    return {};
  }
};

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

DestinationFile::DestinationFile() = default;
DestinationFile::~DestinationFile() = default;
DestinationFile::DestinationFile(DestinationFile&& other) noexcept = default;
DestinationFile& DestinationFile::operator=(DestinationFile&& other) noexcept = default;

bool DestinationFile::is_open() const { return state_ && state_->file; }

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

DestinationWriter::DestinationWriter(std::filesystem::path root)
    : root_(std::move(root)), platform_(std::make_unique<Platform>()) {}

DestinationWriter::~DestinationWriter() = default;

WriteStatus DestinationWriter::CreateFolders(const std::filesystem::path& relative) {
  std::vector<std::filesystem::path> parts;
  if (!Components(relative, parts)) return Failure(WriteFailure::CannotCreate, Target(relative), EINVAL);
  WriteStatus status = platform_->OpenRoot(root_, true);
  if (!status.ok()) return status;
  std::filesystem::path shown = root_;
  UniqueFd folder;
  return platform_->OpenFolder(parts, parts.size(), true, shown, folder);
}

bool DestinationWriter::HasFile(const std::filesystem::path& relative, std::uint64_t size) {
  std::vector<std::filesystem::path> parts;
  if (!Components(relative, parts) || parts.empty() || !platform_->OpenRoot(root_, false).ok()) return false;
  std::filesystem::path shown = root_;
  UniqueFd folder;
  if (!platform_->OpenFolder(parts, parts.size() - 1, false, shown, folder).ok()) return false;
  struct stat status {};
  return ::fstatat(folder.Get(), parts.back().c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode) &&
         static_cast<std::uint64_t>(status.st_size) == size;
}

WriteStatus DestinationWriter::Create(const std::filesystem::path& relative, DestinationFile& file) {
  file = DestinationFile();
  std::vector<std::filesystem::path> parts;
  const std::filesystem::path target = Target(relative);
  if (!Components(relative, parts) || parts.empty()) return Failure(WriteFailure::CannotCreate, target, EINVAL);
  WriteStatus status = platform_->OpenRoot(root_, true);
  if (!status.ok()) return status;
  std::filesystem::path shown = root_;
  UniqueFd folder;
  status = platform_->OpenFolder(parts, parts.size() - 1, true, shown, folder);
  if (!status.ok()) return status;

  const std::filesystem::path& name = parts.back();
  struct stat existing {};
  if (::fstatat(folder.Get(), name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(existing.st_mode)) {
    return Failure(WriteFailure::CannotCreate, target, EISDIR);
  }
  const std::filesystem::path temporary = TemporaryNameFor(name);
  ::unlinkat(folder.Get(), temporary.c_str(), 0);
  UniqueFd out(::openat(folder.Get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!out) return Failure(WriteFailure::CannotCreate, target, errno);
  file.state_ = std::make_unique<DestinationFile::State>();
  file.state_->file = std::move(out);
  file.state_->folder = std::move(folder);
  file.state_->name = name;
  file.state_->temporary = temporary;
  file.state_->target = target;
  return {};
}

}  // namespace launcher
