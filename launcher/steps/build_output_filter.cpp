#include "launcher/steps/build_output_filter.h"

#include <charconv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <regex>
#include <string>
#include <system_error>

#include "launcher/steps/step_index.h"

namespace launcher {
namespace {

// Compiled on first use, which the language makes thread-safe, and kept for the process.
const std::regex& ProgressPattern() {
  static const std::regex pattern(R"(^\[(\d+)/(\d+)\])", std::regex::ECMAScript);
  return pattern;
}

// One number of a progress line. A count past what 64 bits hold (20 digits or more) is no count
// Ninja prints: the line is then no progress line at all.
std::optional<std::uint64_t> StepCount(const std::string& line, const std::smatch& match, int group) {
  const char* first = line.data() + match.position(group);
  const char* last = first + match.length(group);
  std::uint64_t count = 0;
  const std::from_chars_result parsed = std::from_chars(first, last, count);
  if (parsed.ec != std::errc() || parsed.ptr != last) return std::nullopt;
  return count;
}

void FilterLine(const std::string& line, const std::regex& pattern, StepReporter& report) {
  std::smatch match;
  std::optional<std::uint64_t> n;
  std::optional<std::uint64_t> m;
  if (std::regex_search(line, match, pattern)) {
    n = StepCount(line, match, 1);
    m = StepCount(line, match, 2);
  }
  if (!n || !m) {
    report.Log(line);
    return;
  }
  char text[96];
  std::snprintf(text, sizeof(text), "Compiling: step %" PRIu64 " of %" PRIu64, *n, *m);
  const double fraction = static_cast<double>(*n) / static_cast<double>(*m);
  report.SetDetail(kBuildStep, text, static_cast<float>(fraction), WorkAmount{WorkUnit::CompileSteps, *n, *m});
  if (line.find("Generating") != std::string::npos || line.find("Linking") != std::string::npos) report.Log(line);
}

}  // namespace

LogLineFn BuildOutputFilter(StepReporter& report) {
  const std::regex& pattern = ProgressPattern();
  return [&report, &pattern](const std::string& line) { FilterLine(line, pattern, report); };
}

}  // namespace launcher
