#include <unistd.h>

#include <string_view>

#include "launcher/platform/environment.h"
#include "launcher/platform/utf8.h"

extern char** environ;

namespace launcher {
namespace {

// wchar_t holds whole code points here.
std::optional<std::wstring> WideFromUtf8(std::string_view text) {
  const std::optional<std::u16string> units = Utf8ToUtf16(text);
  if (!units) return std::nullopt;
  std::wstring wide;
  for (std::size_t i = 0; i < units->size(); ++i) {
    const char32_t unit = (*units)[i];
    const bool pair = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units->size();
    if (pair) {
      wide += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + ((*units)[++i] - 0xDC00));
    } else {
      wide += static_cast<wchar_t>(unit);
    }
  }
  return wide;
}

}  // namespace

std::vector<std::wstring> EnvironmentStrings() {
  std::vector<std::wstring> entries;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    if (std::optional<std::wstring> wide = WideFromUtf8(*entry)) entries.push_back(std::move(*wide));
  }
  return entries;
}

}  // namespace launcher
