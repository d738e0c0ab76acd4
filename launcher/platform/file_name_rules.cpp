#include "launcher/platform/file_name_rules.h"

#include <string>

namespace launcher {
namespace {

// The device names Win32 reserves. COM and LPT take a digit 0 to 9 or a superscript 1 to 3
// (written here in UTF-8).
constexpr std::string_view kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
constexpr std::string_view kNumberedDevices[] = {"COM", "LPT"};
constexpr std::string_view kSuperscriptDigits[] = {"\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

bool IsNumberedDevice(std::string_view base) {
  for (const std::string_view prefix : kNumberedDevices) {
    if (!base.starts_with(prefix)) continue;
    const std::string_view number = base.substr(prefix.size());
    if (number.size() == 1 && number[0] >= '0' && number[0] <= '9') return true;
    for (const std::string_view digit : kSuperscriptDigits) {
      if (number == digit) return true;
    }
  }
  return false;
}

// The part before the first dot is what Win32 compares, with trailing spaces ignored: "nul.txt"
// and "NUL .tar.gz" are the NUL device as well.
bool IsDeviceName(std::string_view name) {
  std::string base = UpperAscii(name.substr(0, name.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (const std::string_view device : kDevices) {
    if (base == device) return true;
  }
  return IsNumberedDevice(base);
}

bool HasForbiddenCharacter(std::string_view name) {
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20) return true;
    if (std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

bool WindowsCanStoreName(std::string_view name) {
  if (name.empty() || name.back() == '.' || name.back() == ' ') return false;
  return !HasForbiddenCharacter(name) && !IsDeviceName(name);
}

}  // namespace launcher
