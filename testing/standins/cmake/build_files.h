// The two files the stand-in cmake keeps in a build folder, in small formats of its own:
//   CMakeCache.txt  the project folder and the -D values of the last configure
//   build.ninja     the sources the compile builds, one "source <path under the project>" line each
// The names are the real ones, so code that looks for "build.ninja" finds it.
#ifndef ORVANE_TESTING_STANDINS_CMAKE_BUILD_FILES_H
#define ORVANE_TESTING_STANDINS_CMAKE_BUILD_FILES_H

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace standin {

// defines: the -D arguments without their "-D".
bool WriteCache(const std::filesystem::path& out, const std::filesystem::path& project,
                const std::vector<std::string>& defines);
// The project folder the last configure of `out` recorded; empty when there was none.
std::filesystem::path ProjectOf(const std::filesystem::path& out);

// sources: paths under the project, UTF-8 with '/' between components.
bool WriteBuildNinja(const std::filesystem::path& out, const std::vector<std::string>& sources);
// The sources the last configure listed; none when `out` has no build.ninja.
std::optional<std::vector<std::string>> SourcesOf(const std::filesystem::path& out);

}  // namespace standin

#endif
