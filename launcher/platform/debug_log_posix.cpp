#include <cstdio>
#include <string>

#include "launcher/platform/debug_log.h"

namespace launcher {

void DebugLog(std::string_view line) {
  // One write per line, so that lines of several threads do not interleave.
  const std::string text = "orvane: " + std::string(line) + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace launcher
