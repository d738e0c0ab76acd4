// What a path is, decided without following links: the router must not treat a symbolic link or a
// junction to a game folder as the folder itself.
#ifndef ORVANE_LAUNCHER_PLATFORM_FILE_KIND_H
#define ORVANE_LAUNCHER_PLATFORM_FILE_KIND_H

#include <filesystem>

namespace launcher {

enum class FileKind {
  Unreadable,  // does not exist, or its status cannot be read
  RegularFile,
  RealFolder,  // a directory that is not itself a link or junction
  Link,        // symbolic link, junction or other mount point, whatever it points to
  Other,       // device, pipe, socket and the like
};

FileKind KindOf(const std::filesystem::path& path);

}  // namespace launcher

#endif
