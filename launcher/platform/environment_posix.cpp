/*
 * Copies the process's environ array into wide strings in its own order.
 */
#include <unistd.h>

#include "launcher/platform/environment.h"
#include "launcher/platform/wide_path.h"

extern char** environ;

namespace launcher {

std::vector<std::wstring> EnvironmentStrings() {
  std::vector<std::wstring> entries;
  // The array pointer itself may be null, for instance after clearenv().
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    if (std::optional<std::wstring> wide = WideFromUtf8Exact(*entry)) entries.push_back(std::move(*wide));
  }
  return entries;
}

}  // namespace launcher
