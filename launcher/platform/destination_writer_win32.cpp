// Windows: each folder below the root is looked at before it is used; a symbolic link or a
// junction (by its reparse tag) stops the work. Every call takes the path through
// file_calls_win32.h, so long paths get their extended-length form. The temporary file is created
// with CREATE_NEW after removing any leftover, flushed with FlushFileBuffers, and moved over the
// target with MoveFileExW, which replaces a file link itself; a link to a folder in the target's
// place is removed first, since a file cannot be moved over a folder's entry.
#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>

#include "launcher/platform/destination_writer.h"
#include "launcher/platform/destination_writer_platform.h"
#include "launcher/platform/file_calls_win32.h"
#include "launcher/platform/file_name_rules.h"
#include "launcher/platform/link_tag_win32.h"
#include "launcher/platform/system_message_win32.h"
#include "launcher/platform/utf8.h"

namespace launcher {
namespace {

SystemRefusal RefusalOf(DWORD error) {
  if (error == ERROR_ACCESS_DENIED) return SystemRefusal::AccessDenied;
  return error == ERROR_WRITE_PROTECT ? SystemRefusal::WriteProtected : SystemRefusal::None;
}

WriteStatus Failure(WriteFailure failure, const std::filesystem::path& path, DWORD error) {
  WriteStatus status;
  status.failure = failure;
  status.path = path;
  if (error != 0) status.system_text = SystemMessage(error);
  status.refusal = RefusalOf(error);
  return status;
}

bool IsFolder(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// The root and its missing parents; links above and at the root are the player's choice. A
// parent that cannot be made stops it with its own error (access denied in Program Files, say)
// rather than its child's "path not found".
bool CreateWithParents(const std::filesystem::path& folder) {
  if (IsFolder(FileAttributesAt(folder))) return true;
  const std::filesystem::path parent = folder.parent_path();
  if (!parent.empty() && parent != folder && !CreateWithParents(parent)) return false;
  return CreateFolderAt(folder) || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool Storable(const std::filesystem::path& name) { return PlatformCanStoreName(PathToUtf8(name)); }

}  // namespace

// The temporary file, open for writing.
class Win32File final : public DestinationFile::State {
 public:
  Win32File(UniqueFileHandle file, std::filesystem::path temporary, std::filesystem::path target,
            std::filesystem::path shown)
      : file_(std::move(file)),
        temporary_(std::move(temporary)),
        target_(std::move(target)),
        shown_(std::move(shown)) {}

  ~Win32File() override {
    if (renamed_) return;
    file_.Reset();
    DeleteFileAt(temporary_);
  }

  bool IsOpen() const override { return static_cast<bool>(file_); }
  std::uint64_t Size() const override { return written_; }

  WriteStatus Write(const void* data, std::size_t length) override {
    if (!file_) return Failure(WriteFailure::WriteFailed, shown_, ERROR_INVALID_HANDLE);
    const auto* bytes = static_cast<const char*>(data);
    while (length > 0) {
      const DWORD piece = length > 0x40000000 ? 0x40000000 : static_cast<DWORD>(length);
      DWORD wrote = 0;
      if (!WriteFile(file_.Get(), bytes, piece, &wrote, nullptr) || wrote == 0) {
        return Failure(WriteFailure::WriteFailed, shown_, GetLastError());
      }
      bytes += wrote;
      length -= wrote;
      written_ += wrote;
    }
    return {};
  }

  // Windows keeps the buffered path: nothing is copied here.
  WriteStatus CopyFrom(const ReadOnlyFile&, std::uint64_t, std::uint64_t, std::uint64_t& copied) override {
    copied = 0;
    return {};
  }

  WriteStatus MarkRunnable() override { return {}; }

  // On the disk before the name: after a power loss the name must not stand for missing data.
  WriteStatus Flush() override {
    if (!file_) return Failure(WriteFailure::WriteFailed, shown_, ERROR_INVALID_HANDLE);
    if (!FlushFileBuffers(file_.Get())) return Failure(WriteFailure::WriteFailed, shown_, GetLastError());
    file_.Reset();
    return {};
  }

  // MOVEFILE_WRITE_THROUGH returns once the new name is on the disk, which is what flushing the
  // folder does elsewhere.
  WriteStatus Rename() override {
    if (file_ || renamed_) return Failure(WriteFailure::WriteFailed, shown_, ERROR_INVALID_HANDLE);
    if (!MoveFileAt(temporary_, target_, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return Failure(WriteFailure::WriteFailed, shown_, GetLastError());
    }
    renamed_ = true;
    return {};
  }

 private:
  UniqueFileHandle file_;
  const std::filesystem::path temporary_;
  const std::filesystem::path target_;
  const std::filesystem::path shown_;
  std::uint64_t written_ = 0;
  bool renamed_ = false;
};

class Win32Platform final : public DestinationWriter::Platform {
 public:
  WriteStatus OpenRoot(const std::filesystem::path& path, bool create) override {
    if (!root_ready_) root_ready_ = IsFolder(FileAttributesAt(path));
    if (!root_ready_ && create) root_ready_ = CreateWithParents(path);
    return root_ready_ ? WriteStatus{} : Failure(WriteFailure::CannotCreate, path, GetLastError());
  }

  WriteStatus EnterFolder(const std::vector<std::filesystem::path>& parts, std::size_t count, bool create,
                          std::filesystem::path& shown) override {
    for (std::size_t i = 0; i < count; ++i) {
      shown /= parts[i];
      if (!Storable(parts[i])) return Failure(WriteFailure::CannotCreate, shown, ERROR_INVALID_NAME);
      DWORD attributes = FileAttributesAt(shown);
      if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (!create || !IsMissing(error)) return Failure(WriteFailure::CannotCreate, shown, error);
        if (!CreateFolderAt(shown) && GetLastError() != ERROR_ALREADY_EXISTS) {
          return Failure(WriteFailure::CannotCreate, shown, GetLastError());
        }
        attributes = FileAttributesAt(shown);
      }
      if (IsLinkAt(shown, attributes)) return Failure(WriteFailure::LinkInTheWay, shown, 0);
      if (!IsFolder(attributes)) return Failure(WriteFailure::CannotCreate, shown, ERROR_DIRECTORY);
    }
    folder_ = shown;
    return {};
  }

  bool HasFileOfSize(const std::filesystem::path& name, std::uint64_t size) override {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!FileAttributeDataAt(folder_ / name, data)) return false;
    const DWORD not_plain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
    const std::uint64_t on_disk = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    return (data.dwFileAttributes & not_plain) == 0 && on_disk == size;
  }

  WriteStatus CreateTemporary(const std::filesystem::path& name, const std::filesystem::path& temporary,
                              const std::filesystem::path& target,
                              std::unique_ptr<DestinationFile::State>& state) override;
  WriteStatus OpenInPlace(const std::filesystem::path& name, const std::filesystem::path& target, bool truncate,
                          InPlaceFile& file) override;
  WriteStatus OpenExisting(const std::filesystem::path& name, const std::filesystem::path& target,
                           std::unique_ptr<AppendingFile::State>& state) override;

  // Every rename was written through already (Win32File::Rename).
  WriteStatus FlushFolder(const std::filesystem::path&) override { return {}; }

 private:
  bool root_ready_ = false;
  std::filesystem::path folder_;  // the folder entered last
};

WriteStatus Win32Platform::CreateTemporary(const std::filesystem::path& name, const std::filesystem::path& temporary,
                                           const std::filesystem::path& target,
                                           std::unique_ptr<DestinationFile::State>& state) {
  if (!Storable(name)) return Failure(WriteFailure::CannotCreate, target, ERROR_INVALID_NAME);
  const std::filesystem::path target_path = folder_ / name;
  const DWORD existing = FileAttributesAt(target_path);
  if (IsFolder(existing)) {
    if (!IsLinkAt(target_path, existing)) return Failure(WriteFailure::CannotCreate, target, ERROR_ALREADY_EXISTS);
    if (!RemoveFolderAt(target_path)) return Failure(WriteFailure::CannotCreate, target, GetLastError());
  }
  const std::filesystem::path temporary_path = folder_ / temporary;
  DeleteFileAt(temporary_path);
  UniqueFileHandle out = CreateFileAt(temporary_path, GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL);
  if (!out) return Failure(WriteFailure::CannotCreate, target, GetLastError());
  state = std::make_unique<Win32File>(std::move(out), temporary_path, target_path, target);
  return {};
}

// A link at the place goes first. The open takes the entry itself, never a link's target
// (FILE_FLAG_OPEN_REPARSE_POINT), and what was opened is looked at before anything is written: a
// file with other names (a hard link) is deleted and made anew, and anything still not a plain
// file after that is refused. Others may read and write the file while it is open (the player
// reads the log; another run opens the lock to try it), but not delete or rename it. A file to
// keep whose read-only attribute refuses writing is opened for reading; access denied on any
// other file, or a write-protected drive, stays a failure.
WriteStatus Win32Platform::OpenInPlace(const std::filesystem::path& name, const std::filesystem::path& target,
                                       bool truncate, InPlaceFile& file) {
  if (!Storable(name)) return Failure(WriteFailure::CannotCreate, target, ERROR_INVALID_NAME);
  const std::filesystem::path path = folder_ / name;
  const DWORD existing = FileAttributesAt(path);
  if (existing != INVALID_FILE_ATTRIBUTES && IsLinkAt(path, existing)) {
    const bool removed = IsFolder(existing) ? RemoveFolderAt(path) : DeleteFileAt(path);
    if (!removed) return Failure(WriteFailure::CannotCreate, target, GetLastError());
  } else if (IsFolder(existing)) {
    return Failure(WriteFailure::CannotCreate, target, ERROR_ALREADY_EXISTS);
  }
  const bool read_only = existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY) != 0;
  constexpr DWORD kShared = FILE_SHARE_READ | FILE_SHARE_WRITE;
  constexpr DWORD kTheEntryItself = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
  // A file kept as it is is the install folder's lock, whose answer comes at once: it is opened
  // once, never waited for.
  const auto open = truncate ? CreateFileAt : CreateFileOnceAt;
  for (int attempt = 0;; ++attempt) {
    UniqueFileHandle out = open(path, GENERIC_WRITE, kShared, OPEN_ALWAYS, kTheEntryItself);
    if (!out && !truncate && read_only && GetLastError() == ERROR_ACCESS_DENIED) {
      out = CreateFileOnceAt(path, GENERIC_READ, kShared, OPEN_EXISTING, kTheEntryItself);
    }
    if (!out) return Failure(WriteFailure::CannotCreate, target, GetLastError());
    BY_HANDLE_FILE_INFORMATION opened = {};
    if (!GetFileInformationByHandle(out.Get(), &opened)) {
      return Failure(WriteFailure::CannotCreate, target, GetLastError());
    }
    const DWORD not_plain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
    if ((opened.dwFileAttributes & not_plain) == 0 && opened.nNumberOfLinks == 1) {
      if (truncate && !SetEndOfFile(out.Get())) return Failure(WriteFailure::WriteFailed, target, GetLastError());
      file = InPlaceFile(reinterpret_cast<std::intptr_t>(out.Release()));
      return {};
    }
    out.Reset();
    if (attempt > 0) return Failure(WriteFailure::CannotCreate, target, ERROR_ALREADY_EXISTS);
    if (!DeleteFileAt(path)) return Failure(WriteFailure::CannotCreate, target, GetLastError());
  }
}

struct AppendingFile::State {
  UniqueFileHandle file;
  std::filesystem::path shown;
  std::uint64_t size = 0;
};

AppendingFile::AppendingFile() = default;
AppendingFile::~AppendingFile() = default;
AppendingFile::AppendingFile(AppendingFile&& other) noexcept = default;
AppendingFile& AppendingFile::operator=(AppendingFile&& other) noexcept = default;

bool AppendingFile::is_open() const { return state_ && state_->file; }
std::uint64_t AppendingFile::size() const { return state_ ? state_->size : 0; }

WriteStatus AppendingFile::Write(const void* data, std::size_t length) {
  if (!is_open()) {
    return Failure(WriteFailure::WriteFailed, state_ ? state_->shown : std::filesystem::path(), ERROR_INVALID_HANDLE);
  }
  const auto* bytes = static_cast<const char*>(data);
  while (length > 0) {
    const DWORD piece = length > 0x40000000 ? 0x40000000 : static_cast<DWORD>(length);
    DWORD wrote = 0;
    if (!WriteFile(state_->file.Get(), bytes, piece, &wrote, nullptr) || wrote == 0) {
      return Failure(WriteFailure::WriteFailed, state_->shown, GetLastError());
    }
    bytes += wrote;
    length -= wrote;
    state_->size += wrote;
  }
  return {};
}

WriteStatus AppendingFile::Close() {
  if (!is_open()) {
    return Failure(WriteFailure::WriteFailed, state_ ? state_->shown : std::filesystem::path(), ERROR_INVALID_HANDLE);
  }
  if (!CloseHandle(state_->file.Release())) return Failure(WriteFailure::WriteFailed, state_->shown, GetLastError());
  return {};
}

// FILE_FLAG_OPEN_REPARSE_POINT opens a link itself, which its attributes then give away; a folder
// does not open without backup semantics, and a device is no disk file.
WriteStatus Win32Platform::OpenExisting(const std::filesystem::path& name, const std::filesystem::path& target,
                                        std::unique_ptr<AppendingFile::State>& state) {
  if (!Storable(name)) return Failure(WriteFailure::CannotCreate, target, ERROR_INVALID_NAME);
  UniqueFileHandle out = CreateFileAt(folder_ / name, GENERIC_WRITE, 0, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
  if (!out) return Failure(WriteFailure::CannotCreate, target, GetLastError());
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(out.Get(), &information)) {
    return Failure(WriteFailure::CannotCreate, target, GetLastError());
  }
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    return Failure(WriteFailure::LinkInTheWay, target, 0);
  }
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || GetFileType(out.Get()) != FILE_TYPE_DISK) {
    return Failure(WriteFailure::CannotCreate, target, ERROR_INVALID_FUNCTION);
  }
  // Appending would change the file under its other names too.
  if (information.nNumberOfLinks != 1) return Failure(WriteFailure::CannotCreate, target, ERROR_TOO_MANY_LINKS);
  LARGE_INTEGER end{};
  if (!SetFilePointerEx(out.Get(), LARGE_INTEGER{}, &end, FILE_END)) {
    return Failure(WriteFailure::CannotCreate, target, GetLastError());
  }
  state = std::make_unique<AppendingFile::State>();
  state->file = std::move(out);
  state->shown = target;
  state->size = static_cast<std::uint64_t>(end.QuadPart);
  return {};
}

std::unique_ptr<DestinationWriter::Platform> DestinationWriter::Platform::Make() {
  return std::make_unique<Win32Platform>();
}

}  // namespace launcher
