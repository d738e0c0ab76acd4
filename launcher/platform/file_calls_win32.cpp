#include "launcher/platform/file_calls_win32.h"

#include <string>
#include <thread>

#include "launcher/platform/busy_file_wait.h"
#include "launcher/platform/long_path_win32.h"

namespace launcher {
namespace {

enum class Entry { File, Folder };

// The entry is there, is what the call works on and may be changed: a refusal to touch it is
// someone else holding it. A folder where a file is expected (or the reverse), or a read-only
// entry, is refused for good.
bool ChangeableEntryAt(const std::filesystem::path& path, Entry expected) {
  const DWORD attributes = GetFileAttributesW(Win32Path(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) != 0) return false;
  const bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  return folder == (expected == Entry::Folder);
}

// What the refusal ERROR_ACCESS_DENIED means for the call at hand: held by another program (true),
// or refused for good.
using AccessDeniedIsHeldFn = bool (*)(const std::filesystem::path& path, const std::filesystem::path& other);

bool HeldFile(const std::filesystem::path& path, const std::filesystem::path&) {
  return ChangeableEntryAt(path, Entry::File);
}

bool HeldFolder(const std::filesystem::path& path, const std::filesystem::path&) {
  return ChangeableEntryAt(path, Entry::Folder);
}

// Making a folder: where one is already there it stays refused, and where nothing is the parent
// folder cannot be written.
bool NeverHeld(const std::filesystem::path&, const std::filesystem::path&) { return false; }

// A rename: its source, and what it replaces if anything is at the destination (a file only; a
// folder is never replaced).
bool HeldRename(const std::filesystem::path& from, const std::filesystem::path& to) {
  const bool source = ChangeableEntryAt(from, Entry::File) || ChangeableEntryAt(from, Entry::Folder);
  if (!source) return false;
  if (GetFileAttributesW(Win32Path(to).c_str()) == INVALID_FILE_ATTRIBUTES) return true;
  return ChangeableEntryAt(from, Entry::File) && ChangeableEntryAt(to, Entry::File);
}

bool HeldByAnotherProgram(DWORD error, AccessDeniedIsHeldFn access_denied_is_held, const std::filesystem::path& path,
                          const std::filesystem::path& other) {
  switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_DELETE_PENDING:
      return true;
    case ERROR_ACCESS_DENIED:
      return access_denied_is_held(path, other);
    default:
      return false;
  }
}

// Runs `attempt` (true when the call succeeded) until it succeeds, fails for another reason than a
// held entry, or the waits have used up the budget. GetLastError says why the last attempt failed.
template <typename Attempt>
bool WaitingOutHeldFiles(const Attempt& attempt, AccessDeniedIsHeldFn access_denied_is_held,
                         const std::filesystem::path& path, const std::filesystem::path& other = {}) {
  BusyFileWaits waits;
  for (;;) {
    if (attempt()) return true;
    const DWORD error = GetLastError();
    const bool held = HeldByAnotherProgram(error, access_denied_is_held, path, other);
    const std::optional<std::chrono::milliseconds> wait = held ? waits.Next() : std::nullopt;
    if (!wait) {
      SetLastError(error);  // the attribute reads above may have changed it
      return false;
    }
    std::this_thread::sleep_for(*wait);
  }
}

constexpr DWORD kWritingAccess = GENERIC_WRITE | GENERIC_ALL | DELETE | FILE_WRITE_DATA | FILE_APPEND_DATA |
                                 FILE_WRITE_ATTRIBUTES | FILE_WRITE_EA | WRITE_DAC | WRITE_OWNER;

// Only opening an existing entry to read it leaves the path as it was.
bool ChangesThePath(DWORD access, DWORD disposition) {
  return (access & kWritingAccess) != 0 || disposition != OPEN_EXISTING;
}

}  // namespace

UniqueFileHandle CreateFileOnceAt(const std::filesystem::path& path, DWORD access, DWORD share, DWORD disposition,
                                  DWORD flags_and_attributes) {
  return UniqueFileHandle(
      CreateFileW(Win32Path(path).c_str(), access, share, nullptr, disposition, flags_and_attributes, nullptr));
}

UniqueFileHandle CreateFileAt(const std::filesystem::path& path, DWORD access, DWORD share, DWORD disposition,
                              DWORD flags_and_attributes) {
  UniqueFileHandle file;
  const auto attempt = [&] {
    file = CreateFileOnceAt(path, access, share, disposition, flags_and_attributes);
    return static_cast<bool>(file);
  };
  if (ChangesThePath(access, disposition)) {
    WaitingOutHeldFiles(attempt, HeldFile, path);
  } else {
    attempt();
  }
  return file;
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
  const std::wstring win32 = Win32Path(path);
  return WaitingOutHeldFiles([&] { return CreateDirectoryW(win32.c_str(), nullptr) != 0; }, NeverHeld, path);
}

bool RemoveFolderAt(const std::filesystem::path& path) {
  const std::wstring win32 = Win32Path(path);
  return WaitingOutHeldFiles([&] { return RemoveDirectoryW(win32.c_str()) != 0; }, HeldFolder, path);
}

bool DeleteFileAt(const std::filesystem::path& path) {
  const std::wstring win32 = Win32Path(path);
  return WaitingOutHeldFiles([&] { return DeleteFileW(win32.c_str()) != 0; }, HeldFile, path);
}

bool MoveFileAt(const std::filesystem::path& from, const std::filesystem::path& to, DWORD flags) {
  const std::wstring win32_from = Win32Path(from);
  const std::wstring win32_to = Win32Path(to);
  return WaitingOutHeldFiles([&] { return MoveFileExW(win32_from.c_str(), win32_to.c_str(), flags) != 0; }, HeldRename,
                             from, to);
}

// The C runtime leaves CreateFileW's error in GetLastError when it fails.
FILE* OpenFileStreamAt(const std::filesystem::path& path, const wchar_t* mode) {
  const std::wstring win32 = Win32Path(path);
  FILE* stream = nullptr;
  const auto attempt = [&] {
    stream = _wfopen(win32.c_str(), mode);
    return stream != nullptr;
  };
  if (std::wstring(mode).find_first_of(L"wa+") != std::wstring::npos) {
    WaitingOutHeldFiles(attempt, HeldFile, path);
  } else {
    attempt();
  }
  return stream;
}

bool FreeBytesAvailableAt(const std::filesystem::path& folder, ULARGE_INTEGER& available) {
  const std::wstring path = Win32Path(folder);
  return GetDiskFreeSpaceExW(path.empty() ? nullptr : path.c_str(), &available, nullptr, nullptr) != 0;
}

}  // namespace launcher
