// The toolchain step's question of the system tar: can it unpack .tar.xz by itself? The step
// itself is ToolchainStep (all_steps.h), defined in toolchain_step.cpp beside this file.
#ifndef ORVANE_LAUNCHER_STEPS_TAR_PROBE_H
#define ORVANE_LAUNCHER_STEPS_TAR_PROBE_H

#include <filesystem>

#include "launcher/steps/step_services.h"

namespace launcher {

// True when this tar says (in its --version text) that it reads xz-compressed archives itself;
// Windows' tar.exe does not before Windows 11.
bool TarHasXz(const std::filesystem::path& tar, const RunProcessFn& run_process);

}  // namespace launcher

#endif
