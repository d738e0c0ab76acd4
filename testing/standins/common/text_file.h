// Whole small files in and out, as bytes, for the stand-ins' own files (control, cache, logs,
// generated sources).
#ifndef ORVANE_TESTING_STANDINS_COMMON_TEXT_FILE_H
#define ORVANE_TESTING_STANDINS_COMMON_TEXT_FILE_H

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace standin {

// The file's bytes; none when it cannot be opened.
std::optional<std::string> ReadText(const std::filesystem::path& file);
// Replaces the file with `text`, creating the folders above it. False when that failed.
bool WriteText(const std::filesystem::path& file, std::string_view text);
// Adds `text` at the end of the file, creating it and the folders above it. False when that failed.
bool AppendText(const std::filesystem::path& file, std::string_view text);

}  // namespace standin

#endif
