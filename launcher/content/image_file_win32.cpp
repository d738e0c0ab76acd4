// Windows: CreateFileW with every share mode, so the player's other programs may read, write,
// rename or delete the image while we hold it; reads carry their own offset.
#include <windows.h>

#include "launcher/content/image_file.h"

namespace launcher {
namespace {

// Owns a file handle (INVALID_HANDLE_VALUE when empty).
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

class Win32ImageFile final : public ImageFile {
 public:
  explicit Win32ImageFile(HANDLE handle) : file_(handle) {}

  bool ReadAt(std::uint64_t position, void* buffer, std::size_t length) override {
    auto* out = static_cast<unsigned char*>(buffer);
    while (length > 0) {
      const DWORD want = length > 0x40000000 ? 0x40000000 : static_cast<DWORD>(length);
      OVERLAPPED at{};
      at.Offset = static_cast<DWORD>(position & 0xFFFFFFFFu);
      at.OffsetHigh = static_cast<DWORD>(position >> 32);
      DWORD got = 0;
      if (!::ReadFile(file_.get(), out, want, &got, &at) || got == 0) return false;
      out += got;
      position += got;
      length -= got;
    }
    return true;
  }

 private:
  FileHandle file_;
};

}  // namespace

std::unique_ptr<ImageFile> OpenImageFile(const std::filesystem::path& path) {
  const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<Win32ImageFile>(handle);
}

// The C runtime's stat cannot tell links from their targets here, so ask for the attributes.
bool IsLinkOrJunction(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

}  // namespace launcher
