// Handing a file, folder or web address to the desktop, as a double click in the file manager
// would. Nothing is waited for and no outcome is reported: the desktop shows its own errors.
#ifndef ORVANE_LAUNCHER_PLATFORM_SHELL_OPEN_H
#define ORVANE_LAUNCHER_PLATFORM_SHELL_OPEN_H

#include <filesystem>
#include <string>

namespace launcher {

// Opens a file with the program associated with it, with the file's own folder as working folder:
// a program (the built game) is started, so it finds the files beside it.
void OpenWithShell(const std::filesystem::path& file);

// Opens a folder in the file manager or a file with its program, with no working folder of ours.
void ShellOpen(const std::filesystem::path& target);

// Opens a web address (UTF-8) in the default browser.
void ShellOpenAddress(const std::string& address);

}  // namespace launcher

#endif
