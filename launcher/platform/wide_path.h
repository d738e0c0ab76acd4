// Paths as the wide strings that command lines and environment entries are made of. On Windows
// that is the path's own text; in the POSIX layer the path's UTF-8 bytes become code points (the
// standard library's own conversion there depends on the locale and throws in the "C" locale).
#ifndef ORVANE_LAUNCHER_PLATFORM_WIDE_PATH_H
#define ORVANE_LAUNCHER_PLATFORM_WIDE_PATH_H

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace launcher {

// POSIX: bytes that are not UTF-8 become U+FFFD.
std::wstring PathToWide(const std::filesystem::path& path);

// The path as one argument of a command line: in double quotes. A path cannot hold a quote; the
// callers' paths never end in a backslash, which would take the closing quote for a literal one.
inline std::wstring Quoted(const std::filesystem::path& path) { return L"\"" + PathToWide(path) + L"\""; }

// The inverse, for paths read back out of such strings.
std::filesystem::path PathFromWide(std::wstring_view wide);

// POSIX only: UTF-8 to code points; none when the text is not UTF-8.
std::optional<std::wstring> WideFromUtf8Exact(std::string_view text);

}  // namespace launcher

#endif
