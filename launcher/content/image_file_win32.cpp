// Windows: CreateFileW with every share mode, so the player's other programs may read, write,
// rename or delete the image while we hold it; reads carry their own offset.
#include <windows.h>

#include "launcher/content/image_file.h"
#include "launcher/platform/unique_handle_win32.h"

namespace launcher {
namespace {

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
      if (!::ReadFile(file_.Get(), out, want, &got, &at) || got == 0) return false;
      out += got;
      position += got;
      length -= got;
    }
    return true;
  }

 private:
  UniqueFileHandle file_;
};

}  // namespace

std::unique_ptr<ImageFile> OpenImageFile(const std::filesystem::path& path) {
  const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<Win32ImageFile>(handle);
}

}  // namespace launcher
