#include <windows.h>

#include "launcher/platform/unique_handle_win32.h"
#include "launcher/platform/wide_text_win32.h"
#include "launcher/update/rename_entry.h"

namespace launcher {
namespace {

// The system's own text for an error code, in the user's language, without its line end.
std::string SystemMessage(DWORD code) {
  UniqueLocalMemory<wchar_t> text;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(text.Put()), 0, nullptr);
  std::wstring message = length == 0 || !text ? std::wstring() : std::wstring(text.Get(), length);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ')) {
    message.pop_back();
  }
  if (message.empty()) message = L"error " + std::to_wstring(code);
  return Utf8FromWide(message);
}

}  // namespace

bool RenameEntry(const std::filesystem::path& from, const std::filesystem::path& to, std::string& system_message) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED)) return true;
  system_message = SystemMessage(GetLastError());
  return false;
}

}  // namespace launcher
