#include "launcher/platform/file_calls_win32.h"
#include "launcher/update/file_identity.h"

namespace launcher {

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& entry) {
  // No access rights beyond the attributes, and every sharing mode: the entry is only looked at.
  const UniqueFileHandle file =
      CreateFileAt(entry, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING,
                   FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT);
  BY_HANDLE_FILE_INFORMATION information{};
  if (!file || !GetFileInformationByHandle(file.Get(), &information)) return std::nullopt;
  return FileIdentity{information.dwVolumeSerialNumber,
                      static_cast<std::uint64_t>(information.nFileIndexHigh) << 32 | information.nFileIndexLow,
                      information.nNumberOfLinks};
}

}  // namespace launcher
