#include "launcher/platform/wide_path.h"

#include "launcher/platform/utf8.h"
#include "launcher/platform/wide_text_win32.h"

namespace launcher {

std::wstring PathToWide(const std::filesystem::path& path) { return path.native(); }

std::filesystem::path PathFromWide(std::wstring_view wide) { return std::filesystem::path(std::wstring(wide)); }

std::optional<std::wstring> WideFromUtf8Exact(std::string_view text) {
  if (!IsValidUtf8(text)) return std::nullopt;
  return WideFromUtf8(text);
}

}  // namespace launcher
