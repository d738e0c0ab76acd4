// The toolchain step's unpack of one tool archive in the launcher's own process, where the system
// has no tar (Wine and Proton ship no tar.exe). The archive lands in the tool's folder through the
// destination writer; the step words a failure as it does tar's, and this logs the reason.
#ifndef ORVANE_LAUNCHER_STEPS_TOOL_UNPACK_H
#define ORVANE_LAUNCHER_STEPS_TOOL_UNPACK_H

#include <filesystem>

#include "launcher/steps/step_reporter.h"
#include "launcher/steps/step_services.h"

namespace launcher {

// Unpacks `archive` into tools / tool.folder: the whole archive when it is `flat` (no top folder of
// its own), else what lies in its top folder, which has the tool's folder name. The row shows the
// share of the archive read; a failure's reason goes to the log.
bool UnpackToolInProcess(const ToolArchive& tool, bool flat, const std::filesystem::path& archive,
                         const std::filesystem::path& tools, StepReporter& report, const StepServices& services);

}  // namespace launcher

#endif
