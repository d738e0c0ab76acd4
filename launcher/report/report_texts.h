// The two texts a problem report writes itself: steps.txt (the build screen's six rows) and
// system.txt (the machine, the build tools and the payload). Lines end as the platform's text
// files do. The player's profile folder is hidden later, with the rest of the report.
#ifndef ORVANE_LAUNCHER_REPORT_REPORT_TEXTS_H
#define ORVANE_LAUNCHER_REPORT_REPORT_TEXTS_H

#include <filesystem>
#include <string>
#include <vector>

#include "launcher/pipeline/step_status.h"
#include "launcher/report/system_facts.h"

namespace launcher {

// The file in the payload folder that names the payload's version on its first line.
inline constexpr char kPayloadVersionFile[] = "version.txt";

// One line per row, "N. title: state", its state as the build screen words it ("Done",
// "Already done", "Running 42%"), then the row's detail indented on the next line when it has one.
std::string StepsText(const std::vector<StepStatus>& steps);

// Orvane's version, the facts, the install folder, which tool folders under build-tools hold
// their ".ok" marker (and the toolchain's own marker), the payload's version, and one line for each
// file the report left out for its name (`left_out`, as the zip would have named them; bytes that
// are not UTF-8 shown as U+FFFD).
std::string SystemText(const SystemFacts& facts, const std::filesystem::path& install,
                       const std::filesystem::path& payload, const std::vector<std::string>& left_out = {});

}  // namespace launcher

#endif
