// The build log's file: "Orvane-build.log" in the install folder, opened at its own place through
// the destination writer (a link found there is replaced, never written through) and handed to a C
// stream in text mode, so that on Windows every line break reaches the disk as CR LF, the way
// Notepad and the player's own tools expect it. The player may read it while the build writes it.
#ifndef ORVANE_LAUNCHER_PIPELINE_BUILD_LOG_FILE_H
#define ORVANE_LAUNCHER_PIPELINE_BUILD_LOG_FILE_H

#include <cstdio>
#include <filesystem>
#include <memory>

#include "launcher/settings/install_folder_names.h"

namespace launcher {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// Creates or empties the build log in `install_dir` for writing text; empty when it cannot be
// opened.
UniqueFile OpenBuildLog(const std::filesystem::path& install_dir);

}  // namespace launcher

#endif
