// Reading a log for the problem report: only its end, where the failure is, and only a file that
// is really there (a link in the install folder could point at any of the player's files).
#ifndef ORVANE_LAUNCHER_REPORT_FILE_TAIL_H
#define ORVANE_LAUNCHER_REPORT_FILE_TAIL_H

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace launcher {

// How much of each file a report keeps: its last 4 MiB.
inline constexpr std::size_t kReportFileLimit = std::size_t{4} << 20;

// The last `limit` bytes of the file. When the file is longer, the piece starts after the first
// line end inside them, so that no half line (half a path, half a character) leads it; a piece
// with fewer than two line ends, which holds no whole line to start from, is kept as cut. None when the path is not a
// regular file (a link is not followed) or cannot be read. The file is opened with every sharing mode, so a build that
// is writing its log at the same time is not disturbed.
std::optional<std::string> ReadFileTail(const std::filesystem::path& file, std::size_t limit = kReportFileLimit);

// The same cut for a text already in memory (a log whose placeholders made it longer).
std::string KeepTail(std::string text, std::size_t limit = kReportFileLimit);

}  // namespace launcher

#endif
