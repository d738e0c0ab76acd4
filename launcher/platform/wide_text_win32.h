// UTF-8 <-> the wide strings Win32 takes.
#ifndef ORVANE_LAUNCHER_PLATFORM_WIDE_TEXT_WIN32_H
#define ORVANE_LAUNCHER_PLATFORM_WIDE_TEXT_WIN32_H

#include <string>
#include <string_view>

#include "launcher/platform/utf8.h"

namespace launcher {

// Invalid UTF-8 gives an empty string; our own texts are always valid.
inline std::wstring WideFromUtf8(std::string_view text) {
  const std::optional<std::u16string> units = Utf8ToUtf16(text);
  return units ? std::wstring(units->begin(), units->end()) : std::wstring();
}

inline std::string Utf8FromWide(std::wstring_view text) {
  return Utf16ToUtf8(std::u16string(text.begin(), text.end()));
}

}  // namespace launcher

#endif
