#include "launcher/report/profile_folder.h"

namespace launcher {
namespace {

bool IsSeparator(unsigned char c, bool windows_paths) { return c == '/' || (windows_paths && c == '\\'); }

char AsciiUpper(unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); }

// One UTF-8 sequence at `at`: its value and length; false for a byte that starts none.
bool Decode(std::string_view text, std::size_t at, char32_t& value, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  } else {
    return false;
  }
  if (at + length > text.size()) return false;
  value = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return false;
    value = value << 6 | (next & 0x3F);
  }
  return true;
}

// Where the folder ends when it starts at `at` in the text, or npos.
std::size_t MatchEnd(std::string_view text, std::size_t at, const ProfileFolderRule& rule) {
  const std::string_view folder = rule.folder;
  std::size_t t = at;
  for (std::size_t f = 0; f < folder.size();) {
    if (t >= text.size()) return std::string_view::npos;
    const auto a = static_cast<unsigned char>(text[t]);
    const auto b = static_cast<unsigned char>(folder[f]);
    if (IsSeparator(b, rule.windows_paths)) {
      if (!IsSeparator(a, rule.windows_paths)) return std::string_view::npos;
      while (t < text.size() && IsSeparator(static_cast<unsigned char>(text[t]), rule.windows_paths)) ++t;
      ++f;
      continue;
    }
    if (a < 0x80 || b < 0x80 || !rule.windows_paths) {
      const bool same = a == b || (rule.windows_paths && AsciiUpper(a) == AsciiUpper(b));
      if (!same) return std::string_view::npos;
      ++t;
      ++f;
      continue;
    }
    char32_t x = 0, y = 0;
    std::size_t x_length = 0, y_length = 0;
    if (!Decode(text, t, x, x_length) || !Decode(folder, f, y, y_length)) return std::string_view::npos;
    if (x != y && UpperCaseForNames(x) != UpperCaseForNames(y)) return std::string_view::npos;
    t += x_length;
    f += y_length;
  }
  return t;
}

// The folder's last name ends here: the text ends, or a character follows that cannot continue it.
bool EndsAName(std::string_view text, std::size_t at) {
  if (at >= text.size()) return true;
  const auto c = static_cast<unsigned char>(text[at]);
  const bool name_character = c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                              c == '.' || c == '_' || c == '-';
  return !name_character;
}

}  // namespace

std::string HideProfileFolder(std::string_view text, const ProfileFolderRule& rule) {
  if (rule.folder.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t end = MatchEnd(text, i, rule);
    if (end != std::string_view::npos && EndsAName(text, end)) {
      out += kProfilePlaceholder;
      i = end;
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace launcher
