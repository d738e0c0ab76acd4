// The platform's part of the stand-in tool archives (tool_archives.h): which programs each archive
// holds and how compressed archives are made. Defined in tool_archive_programs_posix.cpp and
// tool_archive_programs_win32.cpp.
#ifndef ORVANE_TESTING_TOOL_ARCHIVE_PROGRAMS_H
#define ORVANE_TESTING_TOOL_ARCHIVE_PROGRAMS_H

#include <filesystem>
#include <string>
#include <vector>

#include "testing/tool_archives.h"

namespace testing_support {

// One program file: its path inside the archive (top folder included, '/' between components),
// and either the text of a script or the file to copy.
struct ToolProgram {
  std::string path;
  std::string script;
  std::filesystem::path copy_of;
};

// The programs of one archive; `top` is the archive's top folder ("" for the flat ones).
std::vector<ToolProgram> ToolPrograms(ToolRow row, const std::string& top);

// Packs the entries at the top of `root` into `archive` in the compressed format its file name
// says (.tar.xz, .tar.gz, .zip): with bsdtar on POSIX, with PackWithLibraries on Windows. Throws
// std::runtime_error on failure.
void PackCompressed(const std::filesystem::path& root, const std::filesystem::path& archive);
// The same with our own ustar writer, compressed by zlib or liblzma, and the launcher's deflating
// zip writer (testing/compressed_files.h). Defined in tool_archives.cpp.
void PackWithLibraries(const std::filesystem::path& root, const std::filesystem::path& archive);

}  // namespace testing_support

#endif
