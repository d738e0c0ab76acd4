/*
 * Derives the build's paths from the request and the tool table, and searches the disk for the
 * version-named Microsoft folders, which cannot be known beforehand.
 */
#include "launcher/steps/project_layout.h"

#include <system_error>

#include "launcher/settings/folders.h"
#include "launcher/settings/install_folder_names.h"

namespace launcher {

// Members are initialized in the header's declaration order, so a path built from another
// (generated from proj, proj from build) must be declared after it. The parameter is called table
// here so that tools in this list means the member.
ProjectLayout::ProjectLayout(const BuildRequest& request, const ToolTable& table)
    : tools(ToolsFolder(request.install_dir)),
      clang(tools / table.llvm.folder),
      cmake(tools / table.cmake.folder / "bin" / "cmake.exe"),
      ninja_dir(tools / table.ninja.folder),
      winsdk(tools / "winsdk"),
      game_dir(request.install_dir / kGameFolderName),
      payload(request.payload_dir),
      payload_project(request.payload_dir / "project" / "rf2"),
      payload_sdk(request.payload_dir / "sdk"),
      build(request.install_dir / "build"),
      proj(build / "project" / "rf2"),
      build_sdk(build / "sdk"),
      out(build / "out"),
      stamp(build / "codegen.stamp"),
      generated(proj / "generated"),
      code_marker(generated / "default" / "sources.cmake"),
      package_dir(build_sdk / "lib" / "cmake" / "portgen") {}

std::filesystem::path FirstSubfolder(const std::filesystem::path& dir) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    // Kept apart from the listing's error, so that one unreadable entry does not end the loop.
    std::error_code kind;
    if (it->is_directory(kind)) return it->path();
  }
  return {};
}

MicrosoftLayout FindMicrosoftLayout(const std::filesystem::path& winsdk) {
  MicrosoftLayout layout;
  layout.msvc = FirstSubfolder(winsdk / "VC" / "Tools" / "MSVC");
  layout.kits = winsdk / "Windows Kits" / "10";
  // The filename of an empty path is empty, so a missing Include folder makes Complete() false.
  layout.sdk_version = FirstSubfolder(layout.kits / "Include").filename();
  return layout;
}

}  // namespace launcher
