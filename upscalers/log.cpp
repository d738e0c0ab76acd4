/*
 * Formats into a temporary buffer of the caller's capacity and hands it to Log; longer text is
 * cut, and a formatting error drops the message.
 */
#include "upscalers/log.h"

#include <stdarg.h>
#include <stdio.h>

#include <vector>

namespace upscalers {

void LogFormatted(size_t capacity, const char* format, ...) {
  if (capacity == 0) return;
  std::vector<char> buffer(capacity, '\0');
  va_list arguments;
  va_start(arguments, format);
  const int written = vsnprintf(buffer.data(), buffer.size(), format, arguments);
  va_end(arguments);
  if (written < 0) return;
  Log(buffer.data());
}

}  // namespace upscalers
