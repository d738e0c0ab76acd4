#include <windows.h>

#include "launcher/platform/unique_handle_win32.h"
#include "launcher/update/file_identity.h"

namespace launcher {

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& entry) {
  // No access rights beyond the attributes, and every sharing mode: the entry is only looked at.
  const UniqueFileHandle file(
      CreateFileW(entry.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  BY_HANDLE_FILE_INFORMATION information{};
  if (!file || !GetFileInformationByHandle(file.Get(), &information)) return std::nullopt;
  return FileIdentity{information.dwVolumeSerialNumber,
                      static_cast<std::uint64_t>(information.nFileIndexHigh) << 32 | information.nFileIndexLow,
                      information.nNumberOfLinks};
}

}  // namespace launcher
