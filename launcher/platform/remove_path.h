// Removing what Orvane no longer needs: a file, a link, or a folder with everything in it. Portable
// code removes through these rather than through std::filesystem, so that on Windows a removal
// waits out a file another program holds for a moment, as every other change of a path does
// (busy_file_wait.h). Links are removed themselves, never followed.
//
// Defined in remove_path_posix.cpp (std::filesystem's own) and remove_path_win32.cpp.
#ifndef ORVANE_LAUNCHER_PLATFORM_REMOVE_PATH_H
#define ORVANE_LAUNCHER_PLATFORM_REMOVE_PATH_H

#include <filesystem>
#include <system_error>

namespace launcher {

// As std::filesystem::remove: the file, the link or the empty folder at `path`. Nothing there is
// no error.
void RemovePath(const std::filesystem::path& path, std::error_code& error);

// As std::filesystem::remove_all: `path` and, when it is a real folder, everything below it. It
// stops at the first entry that cannot be removed, whose error `error` gets. Nothing there is no
// error.
void RemoveTree(const std::filesystem::path& path, std::error_code& error);

}  // namespace launcher

#endif
