#include <windows.h>

#include "launcher/platform/system_folder.h"

namespace launcher {

std::filesystem::path SystemFolder() {
  wchar_t buffer[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(buffer, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return std::filesystem::path(buffer);
}

}  // namespace launcher
