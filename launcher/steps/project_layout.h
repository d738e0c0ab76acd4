// Where the build step finds and puts everything: the tools the toolchain step unpacked, the game
// files, the payload, and the build folder with its project copy, SDK copy, CMake build folder and
// recompiler stamp. Also the version-named folders inside the Microsoft libraries.
#ifndef ORVANE_LAUNCHER_STEPS_PROJECT_LAYOUT_H
#define ORVANE_LAUNCHER_STEPS_PROJECT_LAYOUT_H

#include <filesystem>

#include "launcher/steps/build_request.h"
#include "launcher/tools/tool_table.h"

namespace launcher {

struct ProjectLayout {
  // Filled by the toolchain step, in the folders its tool table names.
  std::filesystem::path tools;      // install/build-tools
  std::filesystem::path clang;      // tools/<LLVM folder>
  std::filesystem::path cmake;      // tools/<CMake folder>/bin/cmake.exe
  std::filesystem::path ninja_dir;  // tools/<Ninja folder>, which holds the Ninja program
  std::filesystem::path winsdk;     // tools/winsdk, xwin's output
  std::filesystem::path game_dir;   // install/game, with default.xex and default.xexp
  // Shipped beside the launcher.
  std::filesystem::path payload;          // the payload folder itself
  std::filesystem::path payload_project;  // payload/project/rf2
  std::filesystem::path payload_sdk;      // payload/sdk
  // This step's own.
  std::filesystem::path build;        // install/build
  std::filesystem::path proj;         // build/project/rf2, the project copy
  std::filesystem::path build_sdk;    // build/sdk, the SDK copy
  std::filesystem::path out;          // build/out, the CMake build folder
  std::filesystem::path stamp;        // build/codegen.stamp, the fingerprint of the last recompile
  std::filesystem::path generated;    // proj/generated, the recompiler's output
  std::filesystem::path code_marker;  // generated/default/sources.cmake: the recompiler produced code
  std::filesystem::path package_dir;  // build_sdk/lib/cmake/portgen, the recompiler's CMake package

  ProjectLayout(const BuildRequest& request, const ToolTable& tools);
};

// The first entry of `dir` that is a directory (links followed), in the order the file system
// lists them; empty when the folder cannot be listed or holds none. An entry whose kind cannot be
// read is passed over.
std::filesystem::path FirstSubfolder(const std::filesystem::path& dir);

// The Microsoft headers and libraries inside winsdk, in xwin's "winsysroot" layout.
struct MicrosoftLayout {
  std::filesystem::path msvc;         // winsdk/VC/Tools/MSVC/<version>
  std::filesystem::path kits;         // winsdk/Windows Kits/10
  std::filesystem::path sdk_version;  // the name of the first folder in kits/Include
  std::filesystem::path Include() const { return kits / "Include" / sdk_version; }
  std::filesystem::path Lib() const { return kits / "Lib" / sdk_version; }
  // Both version folders were found.
  bool Complete() const { return !msvc.empty() && !sdk_version.empty(); }
};
MicrosoftLayout FindMicrosoftLayout(const std::filesystem::path& winsdk);

}  // namespace launcher

#endif
