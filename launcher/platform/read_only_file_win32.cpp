// Windows: CreateFileW with every share mode, through an extended-length path when the path is
// long (file_calls_win32.h). Only a disk file is kept: GetFileType tells devices (NUL, CON, COM1)
// and pipes apart, and a folder cannot be opened this way at all (access denied). Reads carry their
// own offset.
#include "launcher/platform/file_calls_win32.h"
#include "launcher/platform/read_only_file.h"
#include "launcher/platform/system_message_win32.h"

namespace launcher {
namespace {

class Win32ReadOnlyFile final : public ReadOnlyFile {
 public:
  Win32ReadOnlyFile(UniqueFileHandle file, std::uint64_t size) : file_(std::move(file)), size_(size) {}

  std::int64_t ReadSome(std::uint64_t position, void* buffer, std::size_t length) override {
    const DWORD want = length > 0x40000000 ? 0x40000000 : static_cast<DWORD>(length);
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(position & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    DWORD got = 0;
    if (::ReadFile(file_.Get(), buffer, want, &got, &at)) return got;
    return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
  }

  std::uint64_t Size() const override { return size_; }

 private:
  UniqueFileHandle file_;
  std::uint64_t size_;
};

}  // namespace

std::unique_ptr<ReadOnlyFile> OpenRegularFile(const std::filesystem::path& path) {
  std::string unused;
  return OpenRegularFile(path, unused);
}

std::unique_ptr<ReadOnlyFile> OpenRegularFile(const std::filesystem::path& path, std::string& why) {
  const auto refuse = [&why](DWORD error) {
    why = SystemMessage(error);
    return nullptr;
  };
  UniqueFileHandle file = CreateFileAt(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN);
  if (!file) return refuse(GetLastError());
  // A device or a pipe: the system's word for a call a device cannot take.
  if (GetFileType(file.Get()) != FILE_TYPE_DISK) return refuse(ERROR_INVALID_FUNCTION);
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size)) return refuse(GetLastError());
  if (size.QuadPart < 0) return refuse(ERROR_INVALID_FUNCTION);
  return std::make_unique<Win32ReadOnlyFile>(std::move(file), static_cast<std::uint64_t>(size.QuadPart));
}

std::string LastReadErrorText() { return SystemMessage(GetLastError()); }

}  // namespace launcher
