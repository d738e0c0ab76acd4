// Where the operating system keeps its own programs and libraries: the Windows system folder (for
// taskkill and the Microsoft runtime's libraries), "/usr/bin" in the POSIX layer.
#ifndef ORVANE_LAUNCHER_PLATFORM_SYSTEM_FOLDER_H
#define ORVANE_LAUNCHER_PLATFORM_SYSTEM_FOLDER_H

#include <filesystem>

namespace launcher {

// Empty when the system cannot say.
std::filesystem::path SystemFolder();

}  // namespace launcher

#endif
