// Conversions between the program's UTF-8 texts and its path objects. Paths are wide (UTF-16) on
// Windows and bytes elsewhere; texts shown to the player, logs and launcher.ini are UTF-8.
#ifndef ORVANE_LAUNCHER_PLATFORM_UTF8_H
#define ORVANE_LAUNCHER_PLATFORM_UTF8_H

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "launcher/platform/utf8_encode.h"  // AppendUtf8, Utf16ToUtf8

namespace launcher {

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsValidUtf8(std::string_view text);

// The code point of the well-formed UTF-8 sequence at `at` into `out`, and its length; 0 when the
// bytes there begin none (`at` must be inside the text).
std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t& out);

// The path for a UTF-8 text, or none when the text is not valid UTF-8.
std::optional<std::filesystem::path> PathFromUtf8(std::string_view text);

// The path as UTF-8 for display, logs and settings. On Windows an unpaired surrogate, which a file
// name may hold, is written on its own as three bytes rather than failing.
std::string PathToUtf8(const std::filesystem::path& path);

// UTF-8 to UTF-16; none when the text is not valid UTF-8.
std::optional<std::u16string> Utf8ToUtf16(std::string_view text);

// Bytes of unknown encoding (a name inside a disc image, say) made fit for a message: well-formed
// UTF-8 stays as it is, and each byte that does not begin a well-formed sequence becomes U+FFFD.
std::string DisplayUtf8(std::string_view bytes);

}  // namespace launcher

#endif
