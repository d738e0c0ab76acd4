// The POSIX layer's facts: the kernel from uname, the distribution from os-release, the processor
// from /proc/cpuinfo. There is no DXGI to list adapters and no Microsoft runtime, so those stay
// unknown.
#include <sys/utsname.h>

#include <fstream>
#include <string>
#include <string_view>

#include "launcher/report/system_facts.h"

namespace launcher {
namespace {

// The value of the first line of the file that holds `key`, blanks and `separator` ("model
// name\t: AMD EPYC", "PRETTY_NAME=\"Debian GNU/Linux 12\""), without its quotes and blanks; empty
// when there is none.
std::string FirstValue(const char* file, std::string_view key, char separator) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, key.size(), key) != 0) continue;
    const std::size_t at = line.find_first_not_of(" \t", key.size());
    if (at == std::string::npos || line[at] != separator) continue;
    std::string value = line.substr(at + 1);
    const std::size_t first = value.find_first_not_of(" \t\"");
    const std::size_t last = value.find_last_not_of(" \t\"");
    return first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
  }
  return {};
}

}  // namespace

void ReadPlatformFacts(SystemFacts& facts) {
  utsname names{};
  if (uname(&names) == 0) {
    facts.system = std::string(names.sysname) + " " + names.release + " " + names.machine;
  }
  const std::string distribution = FirstValue("/etc/os-release", "PRETTY_NAME", '=');
  if (!distribution.empty()) facts.system += (facts.system.empty() ? "" : " ") + ("(" + distribution + ")");
  facts.processor = FirstValue("/proc/cpuinfo", "model name", ':');
}

}  // namespace launcher
