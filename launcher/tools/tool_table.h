// The build tools the toolchain step downloads: where each archive is published, the SHA-256 it
// must have, and the folder under build-tools that says it is installed.
#ifndef ORVANE_LAUNCHER_TOOLS_TOOL_TABLE_H
#define ORVANE_LAUNCHER_TOOLS_TOOL_TABLE_H

#include <filesystem>
#include <string>

namespace launcher {

struct ToolArchive {
  std::string label;   // for messages
  std::string url;     // the archive's file name is the part after the last "/", unchanged
  std::string sha256;  // 64 uppercase hexadecimal characters
  std::string folder;  // under build-tools
};

struct ToolTable {
  ToolArchive llvm;
  ToolArchive xz;  // only fetched where the system tar cannot unpack .tar.xz
  ToolArchive cmake;
  ToolArchive ninja;
  ToolArchive xwin;
};

// The published archives the launcher builds with.
ToolTable BuiltInToolTable();

// The system's own tar: Windows' tar.exe, the same libarchive tar as bsdtar in the POSIX layer.
std::filesystem::path SystemTarPath();
// True when that tar (or another a test names) is there. Wine and Proton have no tar.exe; the
// launcher then unpacks by itself (archive_unpack.h).
bool SystemTarExists(const std::filesystem::path& tar);

// The archive's file name in "downloads".
std::string ArchiveFileName(const ToolArchive& tool);

}  // namespace launcher

#endif
