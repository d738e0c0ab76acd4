// Whether a file name can be stored under its own name on this platform.
//
// Win32's name handling maps device names (NUL, CON, COM1 and the rest, in any case and with any
// extension) to the device, and silently drops a trailing dot or space, so such a name would be
// written somewhere else or not at all; characters like '?' and '*' are refused outright. An
// extended-length path would store some of these names, but Explorer and the game could then
// neither open nor delete the file. POSIX systems store every name we let through.
//
// Defined in file_name_rules.cpp (the Windows rules, portable so they are tested everywhere) and
// file_name_rules_posix.cpp / file_name_rules_win32.cpp.
#ifndef ORVANE_LAUNCHER_PLATFORM_FILE_NAME_RULES_H
#define ORVANE_LAUNCHER_PLATFORM_FILE_NAME_RULES_H

#include <string_view>

namespace launcher {

// True when Windows stores `name` (one path component, UTF-8) as exactly that name.
bool WindowsCanStoreName(std::string_view name);

// The rule of the platform being built: WindowsCanStoreName on Windows, always true elsewhere.
bool PlatformCanStoreName(std::string_view name);

}  // namespace launcher

#endif
