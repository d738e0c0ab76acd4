// The system's own words for a Win32 error code, for the failures the player reads.
#ifndef ORVANE_LAUNCHER_PLATFORM_SYSTEM_MESSAGE_WIN32_H
#define ORVANE_LAUNCHER_PLATFORM_SYSTEM_MESSAGE_WIN32_H

#include <string>

namespace launcher {

// FormatMessageW's text for `code` (a GetLastError value) in the user's language, as UTF-8 and
// without the line end Windows puts after it; "error N" where the system has no text.
std::string SystemMessage(unsigned long code);

}  // namespace launcher

#endif
