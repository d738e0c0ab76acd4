// What a problem report says about the machine, gathered in one record so that the report's text
// can be tested with facts of the test's own. ReadSystemFacts asks the system (system_facts_win32:
// the Windows version, the registry's processor name, DXGI's adapters, the system folder's
// runtime; system_facts_posix: uname, os-release, /proc/cpuinfo). A fact the system does not give
// stays empty or 0, and the report says it is unknown.
#ifndef ORVANE_LAUNCHER_REPORT_SYSTEM_FACTS_H
#define ORVANE_LAUNCHER_REPORT_SYSTEM_FACTS_H

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace launcher {

struct DisplayAdapter {
  std::string name;            // UTF-8, as the driver names it
  std::string driver_version;  // "31.0.15.3598"; empty when the system does not say
};

struct SystemFacts {
  std::string system;     // "Windows 10.0 build 19045.3803 (Windows 10 Pro 22H2)", or the POSIX equivalent
  std::string processor;  // the processor's name
  unsigned hardware_threads = 0;
  std::uint64_t memory_bytes = 0;        // total physical memory
  std::uint64_t install_free_bytes = 0;  // free on the install folder's drive
  // None where they could not be listed (POSIX, or DXGI failed); an empty list where none were found.
  std::optional<std::vector<DisplayAdapter>> adapters;
  // Microsoft's Visual C++ runtime in the system folder; none where there is no such runtime.
  std::optional<bool> vc_runtime;
};

SystemFacts ReadSystemFacts(const std::filesystem::path& install);

// The platform's part of ReadSystemFacts: the system, processor, adapters and runtime.
void ReadPlatformFacts(SystemFacts& facts);

}  // namespace launcher

#endif
