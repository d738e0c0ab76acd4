// Windows: only a file on disk is read; a handle to anything else (a pipe, a console, a device
// name) is let go without reading.
#include "launcher/platform/file_calls_win32.h"
#include "launcher/settings/settings_file.h"

namespace launcher {

std::optional<std::string> ReadSettingsFile(const std::filesystem::path& file, std::size_t max_bytes) {
  const UniqueFileHandle handle = CreateFileAt(
      file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  if (!handle || GetFileType(handle.Get()) != FILE_TYPE_DISK) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle.Get(), &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::nullopt;
  }
  const ULONGLONG size = (static_cast<ULONGLONG>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  if (size > max_bytes) return std::nullopt;

  std::string text;
  char chunk[4096];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(handle.Get(), chunk, sizeof chunk, &got, nullptr)) return std::nullopt;
    if (got == 0) return text;
    text.append(chunk, got);
    // The file may grow while it is read.
    if (text.size() > max_bytes) return std::nullopt;
  }
}

}  // namespace launcher
