// The library's only report besides its return values: each message goes to the debugger output
// and, when the user's temporary folder holds an "Orvane" folder, is appended to
// Orvane\rf2_upscalers.log there. The folder is never created here, so logging to the file is
// something a user or the launcher opts into.
#ifndef RF2_UPSCALERS_LOG_H
#define RF2_UPSCALERS_LOG_H

#include <stddef.h>

namespace upscalers {

// Writes one message as it is (callers start it with "rf2_upscalers: " and end it with "\n").
void Log(const char* message);

// printf-style; the message is cut to capacity bytes, including its terminating NUL.
void LogFormatted(size_t capacity, const char* format, ...);

}  // namespace upscalers

#endif
