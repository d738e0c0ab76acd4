#include "launcher/platform/wide_path.h"

#include "launcher/platform/utf8.h"

namespace launcher {
namespace {

// wchar_t holds whole code points here; UTF-16 pairs are joined.
std::wstring CodePoints(std::u16string_view units) {
  std::wstring wide;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char32_t unit = units[i];
    const bool pair =
        unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
    if (pair) {
      wide += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00));
    } else {
      wide += static_cast<wchar_t>(unit);
    }
  }
  return wide;
}

}  // namespace

std::optional<std::wstring> WideFromUtf8Exact(std::string_view text) {
  const std::optional<std::u16string> units = Utf8ToUtf16(text);
  if (!units) return std::nullopt;
  return CodePoints(*units);
}

std::wstring PathToWide(const std::filesystem::path& path) {
  const std::string& bytes = path.native();
  if (std::optional<std::wstring> wide = WideFromUtf8Exact(bytes)) return *wide;
  // Not UTF-8: such a path cannot be named to a program anyway; show its ASCII and U+FFFD for the
  // rest.
  std::wstring wide;
  for (const unsigned char byte : bytes) wide += byte < 0x80 ? static_cast<wchar_t>(byte) : L'\uFFFD';
  return wide;
}

std::filesystem::path PathFromWide(std::wstring_view wide) {
  std::string bytes;
  for (const wchar_t c : wide) AppendUtf8(bytes, static_cast<char32_t>(c));
  return std::filesystem::path(bytes);
}

}  // namespace launcher
