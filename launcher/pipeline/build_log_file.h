// The build log's file: a C stream opened for writing in text mode, so that on Windows every line
// break reaches the disk as CR LF, the way Notepad and the player's own tools expect it.
#ifndef ORVANE_LAUNCHER_PIPELINE_BUILD_LOG_FILE_H
#define ORVANE_LAUNCHER_PIPELINE_BUILD_LOG_FILE_H

#include <cstdio>
#include <filesystem>
#include <memory>

namespace launcher {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// Creates or truncates the file for writing in text mode; empty when it cannot be opened. On
// Windows the path is opened as UTF-16, so any folder name the player chose works.
UniqueFile OpenTextFileForWriting(const std::filesystem::path& file);

}  // namespace launcher

#endif
