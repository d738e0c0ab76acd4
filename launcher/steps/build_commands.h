// The three CMake command lines of the build step, with Windows quoting on every platform:
//   configure  "<cmake>" -G Ninja -S "<proj>" -B "<out>" -D... "-Dportgen_DIR=<package dir>"
//              -DORVANE_VERSION=<launcher version>
//   recompile  "<cmake>" --build "<out>" --target rf2_codegen
//   compile    "<cmake>" --build "<out>" -j <jobs>
#ifndef ORVANE_LAUNCHER_STEPS_BUILD_COMMANDS_H
#define ORVANE_LAUNCHER_STEPS_BUILD_COMMANDS_H

#include <string>

#include "launcher/steps/project_layout.h"

namespace launcher {

std::wstring ConfigureCommand(const ProjectLayout& layout);
std::wstring RecompileCommand(const ProjectLayout& layout);
std::wstring CompileCommand(const ProjectLayout& layout, unsigned jobs);

}  // namespace launcher

#endif
