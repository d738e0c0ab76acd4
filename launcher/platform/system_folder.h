// The folder of the operating system's own programs. System tools (taskkill, tar) are started from
// there by full path, never by bare name: a bare name is looked up in the launcher's folder and the
// current folder first, where anyone could have put a program of that name.
#ifndef ORVANE_LAUNCHER_PLATFORM_SYSTEM_FOLDER_H
#define ORVANE_LAUNCHER_PLATFORM_SYSTEM_FOLDER_H

#include <filesystem>

namespace launcher {

// Windows: the system directory (normally C:\Windows\System32). POSIX: "/usr/bin". Empty when the
// system cannot say, so that callers start nothing rather than guess.
std::filesystem::path SystemFolder();

}  // namespace launcher

#endif
