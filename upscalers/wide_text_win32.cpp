// The launcher's encoder (launcher/platform/utf8_encode.cpp, compiled into this library too), with
// lone surrogates replaced: FidelityFX's messages only ever reach the log.
#include <string_view>

#include "launcher/platform/utf8_encode.h"
#include "upscalers/wide_text.h"

namespace upscalers {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wide characters are UTF-16 units on Windows");

std::string WideToUtf8(const wchar_t* text) {
  if (text == nullptr) return std::string();
  const std::wstring_view wide(text);
  return launcher::Utf16ToUtf8(std::u16string(wide.begin(), wide.end()), launcher::LoneSurrogate::Replace);
}

}  // namespace upscalers
