#include <windows.h>

#include "launcher/platform/system_folder.h"

namespace launcher {
namespace {

constexpr UINT kBufferUnits = 260;  // MAX_PATH: the system folder is never longer

}  // namespace

std::filesystem::path SystemFolder() {
  wchar_t folder[kBufferUnits];
  const UINT length = GetSystemDirectoryW(folder, kBufferUnits);
  // 0 is a failure; a length of the buffer or more is the size it would have needed.
  if (length == 0 || length >= kBufferUnits) return {};
  return std::filesystem::path(std::wstring(folder, length));
}

}  // namespace launcher
