#include "launcher/platform/system_message_win32.h"

#include <windows.h>

#include "launcher/platform/unique_handle_win32.h"
#include "launcher/platform/wide_text_win32.h"

namespace launcher {

std::string SystemMessage(unsigned long code) {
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

}  // namespace launcher
