/*
 * Builds the path handed to Win32 in two steps: GetFullPathNameW resolves a long path, then the
 * prefix that suits its root goes in front. When resolving fails, the path comes back unchanged.
 */
#include "launcher/platform/long_path_win32.h"

#include <windows.h>

namespace launcher {
namespace {

constexpr std::wstring_view kExtendedPrefix = L"\\\\?\\";
constexpr std::wstring_view kDevicePrefix = L"\\\\.\\";
constexpr std::wstring_view kSharePrefix = L"\\\\";

}  // namespace

std::wstring ExtendedLengthForm(std::wstring_view full_path) {
  // Both of these also begin with the share prefix, so they are tested first: otherwise \\?\C:\x
  // would become \\?\UNC\?\C:\x.
  if (full_path.starts_with(kExtendedPrefix) || full_path.starts_with(kDevicePrefix)) return std::wstring(full_path);
  if (full_path.starts_with(kSharePrefix)) return std::wstring(L"\\\\?\\UNC\\") + std::wstring(full_path.substr(2));
  return std::wstring(kExtendedPrefix) + std::wstring(full_path);
}

std::wstring Win32Path(const std::filesystem::path& path) {
  const std::wstring& native = path.native();
  if (native.size() < kLongPathThreshold || native.starts_with(kExtendedPrefix)) return native;
  // Given no buffer, the call returns the size needed, terminating null included.
  const DWORD needed = GetFullPathNameW(native.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return native;
  std::wstring full(needed, L'\0');
  const DWORD written = GetFullPathNameW(native.c_str(), needed, full.data(), nullptr);
  // On success the count leaves out the null and so is below `needed`; a larger one means the full
  // path grew between the two calls.
  if (written == 0 || written >= needed) return native;
  full.resize(written);
  return ExtendedLengthForm(full);
}

}  // namespace launcher
