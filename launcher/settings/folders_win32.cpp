#include <windows.h>
#include <shlobj.h>

#include "launcher/settings/folders.h"

namespace launcher {
namespace {

// Owns the buffer SHGetKnownFolderPath allocates.
struct CoTaskString {
  PWSTR text = nullptr;
  ~CoTaskString() { CoTaskMemFree(text); }
};

std::filesystem::path KnownFolder(REFKNOWNFOLDERID id) {
  CoTaskString folder;
  if (FAILED(SHGetKnownFolderPath(id, 0, nullptr, &folder.text)) || folder.text == nullptr) return {};
  return std::filesystem::path(folder.text);
}

}  // namespace

std::filesystem::path LocalAppDataFolder() { return KnownFolder(FOLDERID_LocalAppData); }

std::filesystem::path ProfileFolder() { return KnownFolder(FOLDERID_Profile); }

std::filesystem::path RunningExecutablePath() {
  wchar_t buffer[520] = {};
  const DWORD length = GetModuleFileNameW(nullptr, buffer, 520);
  return std::filesystem::path(std::wstring(buffer, length));
}

}  // namespace launcher
