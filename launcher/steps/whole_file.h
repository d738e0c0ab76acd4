// Small files the build reads whole: the payload's manifest, its copy and the recompiler stamp.
#ifndef ORVANE_LAUNCHER_STEPS_WHOLE_FILE_H
#define ORVANE_LAUNCHER_STEPS_WHOLE_FILE_H

#include <filesystem>
#include <string>

namespace launcher {

// Every byte of the file (binary, no line-end translation); empty when it cannot be read or is no
// regular file.
std::string ReadWholeFile(const std::filesystem::path& file);

}  // namespace launcher

#endif
