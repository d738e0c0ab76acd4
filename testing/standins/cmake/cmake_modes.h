// The three runs the stand-in cmake knows (the build step's command lines), one file each:
// configure_mode.cpp, recompile_mode.cpp, compile_mode.cpp (Say and Fail are in cmake.cpp). Each
// prints what it does and returns the exit code.
#ifndef ORVANE_TESTING_STANDINS_CMAKE_CMAKE_MODES_H
#define ORVANE_TESTING_STANDINS_CMAKE_CMAKE_MODES_H

#include <filesystem>
#include <string>
#include <vector>

#include "testing/standins/common/control.h"

namespace standin {

// -G Ninja -S <proj> -B <out> -D...: records the project and the -D values in <out>, and lists
// every C and C++ source under <proj> in <out>/build.ninja.
int Configure(const std::vector<std::string>& args);

// --build <out> --target rf2_codegen: the recompiler's part. Reads the game files the project's
// rf2_manifest.toml names in double quotes (those ending in .xex or .xexp, relative to the
// project) and the project's rf2.toml, and writes one source per input under
// <proj>/generated/default, holding that input's SHA-256, plus generated/default/sources.cmake.
// A missing input fails before anything is written.
int Recompile(const std::filesystem::path& out);

// --build <out> -j <jobs>: Ninja-style progress lines, one per source and one for the link, then
// <out>/rf2.exe (a copy of the program the control names, or a placeholder), <out>/rf2.toml (the
// project's) and <out>/shaders.
int Compile(const std::filesystem::path& out, const std::string& jobs, const Control& control);

// One line of output, flushed at once so a reader sees progress as it happens.
void Say(const std::string& line);
// A line on standard error, and the exit code 1.
int Fail(const std::string& message);

}  // namespace standin

#endif
