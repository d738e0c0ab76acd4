// Comparing launcher and game versions such as "1.1.0" or "v1.2".
#ifndef ORVANE_LAUNCHER_UPDATE_VERSION_COMPARE_H
#define ORVANE_LAUNCHER_UPDATE_VERSION_COMPARE_H

#include <cstdint>
#include <string_view>
#include <vector>

namespace launcher {

// The numbers of a version text: from the first digit, runs of digits separated by single dots;
// trailing zero components removed ("1.10.0" gives 1, 10).
std::vector<std::uint64_t> ParseVersion(std::string_view text);

// -1, 0 or 1 as a is older than, equal to or newer than b. A text without any digit is older
// than one with digits.
int CompareVersions(std::string_view a, std::string_view b);

}  // namespace launcher

#endif
