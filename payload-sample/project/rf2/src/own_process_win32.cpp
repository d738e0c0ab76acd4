#include <windows.h>

#include <string>

#include "own_process.h"

namespace rf2 {

std::filesystem::path OwnExecutablePath() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return std::filesystem::path(buffer.substr(0, length));
    buffer.resize(buffer.size() * 2);  // the path was cut short
  }
}

unsigned long OwnProcessId() { return GetCurrentProcessId(); }

// A running executable cannot be opened for writing: the system holds it, nothing to add.
std::shared_ptr<void> HoldExecutable(const std::filesystem::path&) { return std::make_shared<int>(0); }

}  // namespace rf2
