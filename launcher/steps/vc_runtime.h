// The Microsoft Visual C++ runtime the built game needs, which not every Windows has. The install
// step calls EnsureVcRuntime once rf2.exe is in place and before it writes the install record; it
// reports on the install step's row and has none of its own.
//
// On Windows (vc_runtime_win32.cpp): when the system folder lacks msvcp140.dll or
// vcruntime140_1.dll, Microsoft's installer is downloaded into build-tools/downloads (afresh each
// time), its signature checked, and run elevated. The POSIX layer (vc_runtime_posix.cpp) has no
// such runtime to install.
#ifndef ORVANE_LAUNCHER_STEPS_VC_RUNTIME_H
#define ORVANE_LAUNCHER_STEPS_VC_RUNTIME_H

#include <filesystem>

#include "launcher/steps/build_request.h"
#include "launcher/steps/step_reporter.h"

namespace launcher {

struct StepServices;

// Microsoft's permanent address of the current x64 redistributable.
inline constexpr char kVcRuntimeUrl[] = "https://aka.ms/vs/17/release/vc_redist.x64.exe";

// True when both of the runtime's libraries are in the system folder (always on POSIX, where the
// game uses the system's own C++ runtime).
bool VcRuntimePresent(const std::filesystem::path& system_folder);

// True when the runtime is present or its installer ran; false after Fail on the install step's
// row (a cancel during the download, too, fails with the download's words).
bool EnsureVcRuntime(const BuildRequest& request, StepReporter& report, const StepServices& services);

}  // namespace launcher

#endif
