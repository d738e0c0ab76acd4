// Windows: each folder below the root is looked at before it is used; a symbolic link or a
// junction (by its reparse tag) stops the work. Every call takes the path
// through Win32Path, so long paths get their extended-length form. The temporary file is created
// with CREATE_NEW after removing any leftover, flushed with FlushFileBuffers, and moved over the
// target with MoveFileExW, which replaces a file link itself; a link to a folder in the target's
// place is removed first, since a file cannot be moved over a folder's entry.
#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>

#include "launcher/platform/destination_writer.h"
#include "launcher/platform/destination_writer_platform.h"
#include "launcher/platform/file_name_rules.h"
#include "launcher/platform/link_tag_win32.h"
#include "launcher/platform/long_path_win32.h"
#include "launcher/platform/unique_handle_win32.h"
#include "launcher/platform/utf8.h"
#include "launcher/platform/wide_text_win32.h"

namespace launcher {
namespace {

std::string SystemText(DWORD error) {
  UniqueLocalMemory<wchar_t> text;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<LPWSTR>(text.Put()), 0, nullptr);
  std::wstring words = length > 0 ? std::wstring(text.Get(), length) : L"error " + std::to_wstring(error);
  while (!words.empty() && (words.back() == L'\r' || words.back() == L'\n' || words.back() == L' ')) words.pop_back();
  return Utf8FromWide(words);
}

WriteStatus Failure(WriteFailure failure, const std::filesystem::path& path, DWORD error) {
  WriteStatus status;
  status.failure = failure;
  status.path = path;
  if (error != 0) status.system_text = SystemText(error);
  return status;
}

bool IsFolder(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// The root and its missing parents; links above and at the root are the player's choice.
bool CreateWithParents(const std::filesystem::path& folder) {
  const std::wstring path = Win32Path(folder);
  if (IsFolder(GetFileAttributesW(path.c_str()))) return true;
  const std::filesystem::path parent = folder.parent_path();
  if (!parent.empty() && parent != folder) CreateWithParents(parent);
  return CreateDirectoryW(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool Storable(const std::filesystem::path& name) { return PlatformCanStoreName(PathToUtf8(name)); }

}  // namespace

// The temporary file, open for writing; both paths in the form Win32 is given.
class Win32File final : public DestinationFile::State {
 public:
  Win32File(UniqueFileHandle file, std::wstring temporary, std::wstring target, std::filesystem::path shown)
      : file_(std::move(file)),
        temporary_(std::move(temporary)),
        target_(std::move(target)),
        shown_(std::move(shown)) {}

  ~Win32File() override {
    if (renamed_) return;
    file_.Reset();
    DeleteFileW(temporary_.c_str());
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
    if (!MoveFileExW(temporary_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return Failure(WriteFailure::WriteFailed, shown_, GetLastError());
    }
    renamed_ = true;
    return {};
  }

 private:
  UniqueFileHandle file_;
  const std::wstring temporary_;
  const std::wstring target_;
  const std::filesystem::path shown_;
  std::uint64_t written_ = 0;
  bool renamed_ = false;
};

class Win32Platform final : public DestinationWriter::Platform {
 public:
  WriteStatus OpenRoot(const std::filesystem::path& path, bool create) override {
    if (!root_ready_) root_ready_ = IsFolder(GetFileAttributesW(Win32Path(path).c_str()));
    if (!root_ready_ && create) root_ready_ = CreateWithParents(path);
    return root_ready_ ? WriteStatus{} : Failure(WriteFailure::CannotCreate, path, GetLastError());
  }

  WriteStatus EnterFolder(const std::vector<std::filesystem::path>& parts, std::size_t count, bool create,
                          std::filesystem::path& shown) override {
    for (std::size_t i = 0; i < count; ++i) {
      shown /= parts[i];
      if (!Storable(parts[i])) return Failure(WriteFailure::CannotCreate, shown, ERROR_INVALID_NAME);
      const std::wstring path = Win32Path(shown);
      DWORD attributes = GetFileAttributesW(path.c_str());
      if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (!create || !IsMissing(error)) return Failure(WriteFailure::CannotCreate, shown, error);
        if (!CreateDirectoryW(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
          return Failure(WriteFailure::CannotCreate, shown, GetLastError());
        }
        attributes = GetFileAttributesW(path.c_str());
      }
      if (IsLinkAt(path, attributes)) return Failure(WriteFailure::LinkInTheWay, shown, 0);
      if (!IsFolder(attributes)) return Failure(WriteFailure::CannotCreate, shown, ERROR_DIRECTORY);
    }
    folder_ = shown;
    return {};
  }

  bool HasFileOfSize(const std::filesystem::path& name, std::uint64_t size) override {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(Win32Path(folder_ / name).c_str(), GetFileExInfoStandard, &data)) return false;
    const DWORD not_plain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
    const std::uint64_t on_disk = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    return (data.dwFileAttributes & not_plain) == 0 && on_disk == size;
  }

  WriteStatus CreateTemporary(const std::filesystem::path& name, const std::filesystem::path& target,
                              std::unique_ptr<DestinationFile::State>& state) override;
  WriteStatus OpenInPlace(const std::filesystem::path& name, const std::filesystem::path& target, bool truncate,
                          InPlaceFile& file) override;

  // Every rename was written through already (Win32File::Rename).
  WriteStatus FlushFolder(const std::filesystem::path&) override { return {}; }

 private:
  bool root_ready_ = false;
  std::filesystem::path folder_;  // the folder entered last
};

WriteStatus Win32Platform::CreateTemporary(const std::filesystem::path& name, const std::filesystem::path& target,
                                           std::unique_ptr<DestinationFile::State>& state) {
  if (!Storable(name)) return Failure(WriteFailure::CannotCreate, target, ERROR_INVALID_NAME);
  const std::wstring target_path = Win32Path(folder_ / name);
  const DWORD existing = GetFileAttributesW(target_path.c_str());
  if (IsFolder(existing)) {
    if (!IsLinkAt(target_path, existing)) return Failure(WriteFailure::CannotCreate, target, ERROR_ALREADY_EXISTS);
    if (!RemoveDirectoryW(target_path.c_str())) return Failure(WriteFailure::CannotCreate, target, GetLastError());
  }
  const std::wstring temporary = Win32Path(folder_ / TemporaryNameFor(name));
  DeleteFileW(temporary.c_str());
  UniqueFileHandle out(
      CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!out) return Failure(WriteFailure::CannotCreate, target, GetLastError());
  state = std::make_unique<Win32File>(std::move(out), temporary, target_path, target);
  return {};
}

// A link at the place goes first. The open takes the entry itself, never a link's target
// (FILE_FLAG_OPEN_REPARSE_POINT), and what was opened is looked at before anything is written: a
// file with other names (a hard link) is deleted and made anew, and anything still not a plain
// file after that is refused. Others may read and write the file while it is open (the player
// reads the log; another run opens the lock to try it), but not delete or rename it.
WriteStatus Win32Platform::OpenInPlace(const std::filesystem::path& name, const std::filesystem::path& target,
                                       bool truncate, InPlaceFile& file) {
  if (!Storable(name)) return Failure(WriteFailure::CannotCreate, target, ERROR_INVALID_NAME);
  const std::wstring path = Win32Path(folder_ / name);
  const DWORD existing = GetFileAttributesW(path.c_str());
  if (existing != INVALID_FILE_ATTRIBUTES && IsLinkAt(path, existing)) {
    const BOOL removed = IsFolder(existing) ? RemoveDirectoryW(path.c_str()) : DeleteFileW(path.c_str());
    if (!removed) return Failure(WriteFailure::CannotCreate, target, GetLastError());
  } else if (IsFolder(existing)) {
    return Failure(WriteFailure::CannotCreate, target, ERROR_ALREADY_EXISTS);
  }
  for (int attempt = 0;; ++attempt) {
    UniqueFileHandle out(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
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
    if (!DeleteFileW(path.c_str())) return Failure(WriteFailure::CannotCreate, target, GetLastError());
  }
}

std::unique_ptr<DestinationWriter::Platform> DestinationWriter::Platform::Make() {
  return std::make_unique<Win32Platform>();
}

}  // namespace launcher
