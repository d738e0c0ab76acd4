#include "launcher/steps/vc_runtime.h"

namespace launcher {

// The game built here links the system's own C++ runtime, which its package manager keeps.
bool VcRuntimePresent(const std::filesystem::path&) { return true; }

bool EnsureVcRuntime(const BuildRequest&, StepReporter&, const StepServices&) { return true; }

}  // namespace launcher
