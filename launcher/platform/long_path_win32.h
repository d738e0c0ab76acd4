// The form of a path to hand to Win32's file functions. A long path gets the extended-length
// prefix (\\?\, or \\?\UNC\ for a share), which lifts the 260-character limit: install folders
// can be deep, and a game folder adds its own depth. The standard library's filesystem is not
// used for such paths; it handles those roots poorly.
#ifndef ORVANE_LAUNCHER_PLATFORM_LONG_PATH_WIN32_H
#define ORVANE_LAUNCHER_PLATFORM_LONG_PATH_WIN32_H

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace launcher {

// From this length on a path is made extended-length. CreateDirectoryW already stops at 248
// characters (MAX_PATH less room for an 8.3 file name), the other calls at 260.
inline constexpr std::size_t kLongPathThreshold = 248;

// The path itself when it is shorter than the threshold (or already extended-length); otherwise
// its full path, made absolute and normalised by GetFullPathNameW (the prefix turns off Win32's
// own handling of "." and "..", relative parts and forward slashes), in extended-length form.
std::wstring Win32Path(const std::filesystem::path& path);

// The extended-length form of a full path: "C:\x" becomes "\\?\C:\x", "\\server\share\x"
// becomes "\\?\UNC\server\share\x"; a path already in that form (or a device path "\\.\")
// stays as it is.
std::wstring ExtendedLengthForm(std::wstring_view full_path);

}  // namespace launcher

#endif
