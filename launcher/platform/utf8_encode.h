// Writing UTF-8: one code point, or a UTF-16 text. This file depends on nothing but the standard
// library, because the upscaler library compiles utf8_encode.cpp into its own DLL (it links against
// no other deliverable) and so shares this one encoder with the launcher.
#ifndef ORVANE_LAUNCHER_PLATFORM_UTF8_ENCODE_H
#define ORVANE_LAUNCHER_PLATFORM_UTF8_ENCODE_H

#include <string>
#include <string_view>

namespace launcher {

// What a UTF-16 surrogate unit without its partner becomes.
enum class LoneSurrogate {
  // Encoded on its own in three bytes. Not valid UTF-8, but nothing is lost: a Windows file name
  // may hold such a unit, and the path it names must survive a trip through UTF-8.
  Keep,
  // U+FFFD, the replacement character: for texts that are only read (logs), which must be UTF-8.
  Replace,
};

// Appends one code point (or lone surrogate) as UTF-8.
void AppendUtf8(std::string& out, char32_t code_point);

// UTF-16 units to UTF-8: each proper pair becomes one code point; a lone surrogate is kept or
// replaced as asked.
std::string Utf16ToUtf8(std::u16string_view units, LoneSurrogate lone = LoneSurrogate::Keep);

}  // namespace launcher

#endif
