/*
 * Asks the Windows shell for the known folders and the system for the executable's path.
 * KnownFolder is the one route to the shell; it counts each request and turns a failure into an
 * empty path.
 */
#include <windows.h>
#include <shlobj.h>

#include <atomic>

#include "launcher/platform/unique_handle_win32.h"
#include "launcher/settings/folders.h"

namespace launcher {
namespace {

std::atomic<std::uint64_t> lookups{0};

std::filesystem::path KnownFolder(REFKNOWNFOLDERID id) {
  ++lookups;
  // The shell allocates the string and the caller must free it, so this owner is in place before
  // the call.
  UniqueCoTaskMemory<wchar_t> folder;
  if (FAILED(SHGetKnownFolderPath(id, 0, nullptr, folder.Put())) || !folder) return {};
  return std::filesystem::path(folder.Get());
}

}  // namespace

std::filesystem::path LocalAppDataFolder() { return KnownFolder(FOLDERID_LocalAppData); }

std::filesystem::path ProfileFolder() { return KnownFolder(FOLDERID_Profile); }

std::filesystem::path DesktopFolder() { return KnownFolder(FOLDERID_Desktop); }

std::vector<std::filesystem::path> ControlledFolders() {
  std::vector<std::filesystem::path> folders;
  for (REFKNOWNFOLDERID id : {FOLDERID_Documents, FOLDERID_Pictures, FOLDERID_Desktop}) {
    std::filesystem::path folder = KnownFolder(id);
    // Unknown folders are left out, so the list may be shorter than three or empty.
    if (!folder.empty()) folders.push_back(std::move(folder));
  }
  return folders;
}

std::filesystem::path RunningExecutablePath() {
  ++lookups;
  wchar_t buffer[520] = {};
  // A null module means the running executable. On failure the length is 0, which gives an empty
  // path.
  const DWORD length = GetModuleFileNameW(nullptr, buffer, 520);
  return std::filesystem::path(std::wstring(buffer, length));
}

std::uint64_t FolderLookupCount() { return lookups.load(); }

}  // namespace launcher
