// The closed environment every tool of the build runs under: a few variables of the launcher's own
// environment that programs need to work at all, a PATH of the downloaded tools and the system
// folders only, and the variables that point the compiler at the Microsoft headers and libraries.
// Nothing else of the launcher's environment reaches a tool, so a build does not depend on what
// else is installed on the player's machine.
#ifndef ORVANE_LAUNCHER_STEPS_BUILD_ENVIRONMENT_H
#define ORVANE_LAUNCHER_STEPS_BUILD_ENVIRONMENT_H

#include <span>
#include <string>
#include <vector>

#include "launcher/steps/project_layout.h"

namespace launcher {

// The variables taken over from the launcher's environment, in this order, when they are set.
std::span<const wchar_t* const> InheritedBuildVariables();

// The whole environment as "NAME=value" entries, in this order: the inherited variables (whole
// values, however long), PATH (clang's bin, CMake's folder, Ninja's folder, then the system's
// folders), VCToolsInstallDir, WindowsSdkDir, WindowsSDKVersion, INCLUDE and LIB.
std::vector<std::wstring> BuildEnvironment(const std::vector<std::wstring>& launcher_environment,
                                           const ProjectLayout& layout, const MicrosoftLayout& microsoft);

}  // namespace launcher

#endif
