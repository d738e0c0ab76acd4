// Reading a small settings file (launcher.ini) whole, without ever blocking on what is not a file.
#ifndef ORVANE_LAUNCHER_SETTINGS_SETTINGS_FILE_H
#define ORVANE_LAUNCHER_SETTINGS_SETTINGS_FILE_H

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace launcher {

// The launcher writes three short lines; a file a thousand times that size is not one of ours,
// and reading it whole would only cost memory.
inline constexpr std::size_t kMaxSettingsFileBytes = 1024 * 1024;

// The file's bytes as they are on disk (no line-end translation), or none when it is missing,
// unreadable, larger than max_bytes, or not a regular file: a FIFO, socket or device is never
// read, so nobody can make the launcher wait at start by putting one in its place.
// Defined in settings_file_posix.cpp and settings_file_win32.cpp.
std::optional<std::string> ReadSettingsFile(const std::filesystem::path& file,
                                            std::size_t max_bytes = kMaxSettingsFileBytes);

}  // namespace launcher

#endif
