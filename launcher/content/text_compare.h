#ifndef ORVANE_LAUNCHER_CONTENT_TEXT_COMPARE_H
#define ORVANE_LAUNCHER_CONTENT_TEXT_COMPARE_H

#include <string_view>

namespace launcher {

// ASCII letters compared without case; every other byte must be equal. The names compared this
// way (package and executable names) are ASCII, so no locale is involved.
inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace launcher

#endif
