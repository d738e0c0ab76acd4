// Wide-character texts (UTF-16 on Windows) as UTF-8, for the log.
#ifndef RF2_UPSCALERS_WIDE_TEXT_H
#define RF2_UPSCALERS_WIDE_TEXT_H

#include <wchar.h>
#include <string>

namespace upscalers {

// A null pointer gives an empty text; an unpaired surrogate becomes U+FFFD, so the log stays UTF-8.
// Defined in wide_text_win32.cpp: wchar_t is UTF-16 only on Windows.
std::string WideToUtf8(const wchar_t* text);

// Shortens UTF-8 to at most max_bytes without cutting a character in two (wide_text.cpp).
void TruncateUtf8(std::string& text, size_t max_bytes);

}  // namespace upscalers

#endif
