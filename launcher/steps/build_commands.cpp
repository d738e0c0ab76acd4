/*
 * Puts together the CMake command lines as text and runs nothing; all three name the same build
 * folder, so the configure line has to have run before the other two find anything to build.
 */
#include "launcher/steps/build_commands.h"

#include "launcher/platform/wide_path.h"
#include "launcher/version.h"

namespace launcher {
namespace {

// The version text is ASCII digits and dots.
std::wstring VersionText() {
  const std::string version = LauncherVersion;
  // Each char is widened on its own with no decoding, which is right only while the text stays
  // ASCII.
  return std::wstring(version.begin(), version.end());
}

}  // namespace

std::wstring ConfigureCommand(const ProjectLayout& layout) {
  // The quotes open before -Dportgen_DIR, so name and path stay one argument even when the package
  // folder has spaces in it.
  return Quoted(layout.cmake) + L" -G Ninja -S " + Quoted(layout.proj) + L" -B " + Quoted(layout.out) +
         L" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TRY_COMPILE_CONFIGURATION=Release -DCMAKE_C_COMPILER=clang"
         L" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_RC_COMPILER=llvm-rc \"-Dportgen_DIR=" +
         PathToWide(layout.package_dir) + L"\" -DORVANE_VERSION=" + VersionText();
}

std::wstring RecompileCommand(const ProjectLayout& layout) {
  return Quoted(layout.cmake) + L" --build " + Quoted(layout.out) + L" --target rf2_codegen";
}

std::wstring CompileCommand(const ProjectLayout& layout, unsigned jobs) {
  return Quoted(layout.cmake) + L" --build " + Quoted(layout.out) + L" -j " + std::to_wstring(jobs);
}

}  // namespace launcher
