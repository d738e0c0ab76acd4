// Windows paths are UTF-16.
#include "launcher/platform/utf8.h"

namespace launcher {

std::optional<std::filesystem::path> PathFromUtf8(std::string_view text) {
  const std::optional<std::u16string> wide = Utf8ToUtf16(text);
  if (!wide) return std::nullopt;
  return std::filesystem::path(std::wstring(wide->begin(), wide->end()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
  const std::wstring& native = path.native();
  return Utf16ToUtf8(std::u16string(native.begin(), native.end()), LoneSurrogate::Keep);
}

}  // namespace launcher
