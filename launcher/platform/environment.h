// The launcher's own environment, as the build steps hand it on or read from it.
#ifndef ORVANE_LAUNCHER_PLATFORM_ENVIRONMENT_H
#define ORVANE_LAUNCHER_PLATFORM_ENVIRONMENT_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace launcher {

// Every variable as a "NAME=value" entry, in the order the system keeps them. On POSIX an entry
// that is not UTF-8 is left out: the launcher cannot name it in a wide string.
std::vector<std::wstring> EnvironmentStrings();

// The value of `name` in such a list (names compared without letter case on Windows, where
// the system does the same, and exactly elsewhere); none when it is not set. An entry with an
// empty value counts as set.
std::optional<std::wstring> FindEnvironmentValue(const std::vector<std::wstring>& environment, std::wstring_view name);

}  // namespace launcher

#endif
