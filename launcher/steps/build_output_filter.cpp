#include "launcher/steps/build_output_filter.h"

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include "launcher/steps/step_index.h"

namespace launcher {
namespace {

// Compiled on first use, which the language makes thread-safe, and kept for the process.
const std::regex& ProgressPattern() {
  static const std::regex pattern(R"(^\[(\d+)/(\d+)\])", std::regex::ECMAScript);
  return pattern;
}

void FilterLine(const std::string& line, const std::regex& pattern, StepReporter& report) {
  std::smatch match;
  if (!std::regex_search(line, match, pattern)) {
    report.Log(line);
    return;
  }
  const double n = std::strtod(match[1].str().c_str(), nullptr);
  const double m = std::strtod(match[2].str().c_str(), nullptr);
  char text[96];
  std::snprintf(text, sizeof(text), "Compiling: step %.0f of %.0f", n, m);
  report.SetDetail(kBuildStep, text, static_cast<float>(n / m),
                   WorkAmount{WorkUnit::CompileSteps, static_cast<std::uint64_t>(n), static_cast<std::uint64_t>(m)});
  if (line.find("Generating") != std::string::npos || line.find("Linking") != std::string::npos) report.Log(line);
}

}  // namespace

LogLineFn BuildOutputFilter(StepReporter& report) {
  const std::regex& pattern = ProgressPattern();
  return [&report, &pattern](const std::string& line) { FilterLine(line, pattern, report); };
}

}  // namespace launcher
