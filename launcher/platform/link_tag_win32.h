// Whether a path Win32 was given is a link. The attributes alone do not tell a link from other
// reparse points (a deduplicated or cloud file carries one too), so the reparse tag is read from
// the directory entry: symbolic links and mount points (junctions) are links.
#ifndef ORVANE_LAUNCHER_PLATFORM_LINK_TAG_WIN32_H
#define ORVANE_LAUNCHER_PLATFORM_LINK_TAG_WIN32_H

#include <windows.h>

#include <filesystem>

namespace launcher {

// `attributes` are GetFileAttributesW's for `path`. A reparse point whose tag cannot be read counts
// as a link: it is never followed.
bool IsLinkAt(const std::filesystem::path& path, DWORD attributes);

}  // namespace launcher

#endif
