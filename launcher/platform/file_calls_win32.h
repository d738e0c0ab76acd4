// Win32's file functions by path, each handed the path in the form Win32Path gives it: from 248
// characters on, the extended-length form, without which Win32 refuses the path. An install
// folder can be deep and the game and the tools add their own depth, so every file call of the
// launcher goes through here; launcher/win32_file_calls_posix_test.cpp fails on a *_win32.cpp that
// calls one of Win32's own file functions instead.
//
// The calls that change a path (making a file or a folder, opening a file to write it, renaming,
// replacing, deleting) wait out a file another program holds for a moment (busy_file_wait.h):
// they try again while the call fails with ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION or
// ERROR_DELETE_PENDING, or with ERROR_ACCESS_DENIED where the entry the call works on exists, is
// of the kind the call expects (a file, or a folder to remove) and is not read-only. Any other
// ERROR_ACCESS_DENIED is meant (a folder that cannot be written, a read-only file, a folder where
// a file is expected, a folder made where one is) and waiting would not change it. When the
// budget is spent the call fails with the last error, as it would have at once. Reads never wait.
#ifndef ORVANE_LAUNCHER_PLATFORM_FILE_CALLS_WIN32_H
#define ORVANE_LAUNCHER_PLATFORM_FILE_CALLS_WIN32_H

#include <windows.h>

#include <cstdio>
#include <filesystem>

#include "launcher/platform/unique_handle_win32.h"

namespace launcher {

// CreateFileW with no security attributes and no template. It waits out a held file unless it
// only opens an existing entry to read it.
UniqueFileHandle CreateFileAt(const std::filesystem::path& path, DWORD access, DWORD share, DWORD disposition,
                              DWORD flags_and_attributes);
// The same, tried once: for the checks whose answer a held file is (whether the game runs, whether
// another build holds the install folder).
UniqueFileHandle CreateFileOnceAt(const std::filesystem::path& path, DWORD access, DWORD share, DWORD disposition,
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

// _wfopen; null when it fails. A mode that writes waits out a held file.
FILE* OpenFileStreamAt(const std::filesystem::path& path, const wchar_t* mode);

// GetDiskFreeSpaceExW's bytes available to this user; an empty path asks for the current drive.
bool FreeBytesAvailableAt(const std::filesystem::path& folder, ULARGE_INTEGER& available);

}  // namespace launcher

#endif
