#include "launcher/platform/file_calls_win32.h"

#include <string>

#include "launcher/platform/long_path_win32.h"

namespace launcher {

UniqueFileHandle CreateFileAt(const std::filesystem::path& path, DWORD access, DWORD share, DWORD disposition,
                              DWORD flags_and_attributes) {
  return UniqueFileHandle(
      CreateFileW(Win32Path(path).c_str(), access, share, nullptr, disposition, flags_and_attributes, nullptr));
}

DWORD FileAttributesAt(const std::filesystem::path& path) { return GetFileAttributesW(Win32Path(path).c_str()); }

bool FileAttributeDataAt(const std::filesystem::path& path, WIN32_FILE_ATTRIBUTE_DATA& data) {
  return GetFileAttributesExW(Win32Path(path).c_str(), GetFileExInfoStandard, &data) != 0;
}

UniqueFindHandle FindEntryAt(const std::filesystem::path& path, WIN32_FIND_DATAW& data) {
  return UniqueFindHandle(
      FindFirstFileExW(Win32Path(path).c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0));
}

bool CreateFolderAt(const std::filesystem::path& path) {
  return CreateDirectoryW(Win32Path(path).c_str(), nullptr) != 0;
}

bool RemoveFolderAt(const std::filesystem::path& path) { return RemoveDirectoryW(Win32Path(path).c_str()) != 0; }

bool DeleteFileAt(const std::filesystem::path& path) { return DeleteFileW(Win32Path(path).c_str()) != 0; }

bool MoveFileAt(const std::filesystem::path& from, const std::filesystem::path& to, DWORD flags) {
  return MoveFileExW(Win32Path(from).c_str(), Win32Path(to).c_str(), flags) != 0;
}

FILE* OpenFileStreamAt(const std::filesystem::path& path, const wchar_t* mode) {
  return _wfopen(Win32Path(path).c_str(), mode);
}

bool FreeBytesAvailableAt(const std::filesystem::path& folder, ULARGE_INTEGER& available) {
  const std::wstring path = Win32Path(folder);
  return GetDiskFreeSpaceExW(path.empty() ? nullptr : path.c_str(), &available, nullptr, nullptr) != 0;
}

}  // namespace launcher
