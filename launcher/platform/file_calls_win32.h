// Win32's file functions by path, each handed the path in the form Win32Path gives it: from 248
// characters on, the extended-length form, without which Win32 refuses the path. An install
// folder can be deep and the game and the tools add their own depth, so every file call of the
// launcher goes through here; launcher/win32_file_calls_posix_test.cpp fails on a *_win32.cpp that
// calls one of Win32's own file functions instead.
#ifndef ORVANE_LAUNCHER_PLATFORM_FILE_CALLS_WIN32_H
#define ORVANE_LAUNCHER_PLATFORM_FILE_CALLS_WIN32_H

#include <windows.h>

#include <cstdio>
#include <filesystem>

#include "launcher/platform/unique_handle_win32.h"

namespace launcher {

// CreateFileW with no security attributes and no template.
UniqueFileHandle CreateFileAt(const std::filesystem::path& path, DWORD access, DWORD share, DWORD disposition,
                              DWORD flags_and_attributes);

// GetFileAttributesW: INVALID_FILE_ATTRIBUTES when they cannot be read (GetLastError says why).
DWORD FileAttributesAt(const std::filesystem::path& path);

// GetFileAttributesExW's standard information.
bool FileAttributeDataAt(const std::filesystem::path& path, WIN32_FILE_ATTRIBUTE_DATA& data);

// FindFirstFileExW's basic information on the entry at `path` itself.
UniqueFindHandle FindEntryAt(const std::filesystem::path& path, WIN32_FIND_DATAW& data);

bool CreateFolderAt(const std::filesystem::path& path);  // CreateDirectoryW, no security attributes
bool RemoveFolderAt(const std::filesystem::path& path);  // RemoveDirectoryW
bool DeleteFileAt(const std::filesystem::path& path);    // DeleteFileW

// MoveFileExW with MOVEFILE_* flags.
bool MoveFileAt(const std::filesystem::path& from, const std::filesystem::path& to, DWORD flags);

// _wfopen; null when it fails.
FILE* OpenFileStreamAt(const std::filesystem::path& path, const wchar_t* mode);

// GetDiskFreeSpaceExW's bytes available to this user; an empty path asks for the current drive.
bool FreeBytesAvailableAt(const std::filesystem::path& folder, ULARGE_INTEGER& available);

}  // namespace launcher

#endif
