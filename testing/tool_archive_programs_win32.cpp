// Windows: no clang, Ninja or CMake runs under Wine here, so the archives carry our stand-ins; and
// no bsdtar either, so the compressed archives are made with zlib and liblzma.
#include "testing/tool_archive_programs.h"

namespace testing_support {

ToolArchiveFormat DefaultToolArchiveFormat() { return ToolArchiveFormat::kPlain; }

std::vector<ToolProgram> ToolPrograms(ToolRow row, const std::string& top) {
  const std::filesystem::path tool = StandinProgram("tool.exe");
  switch (row) {
    case kLlvmRow:
      return {{top + "/bin/clang.exe", "", tool},
              {top + "/bin/clang++.exe", "", tool},
              {top + "/bin/llvm-rc.exe", "", tool}};
    case kXzRow:
      return {{"bin_x86-64/xz.exe", "", tool}};
    case kCmakeRow:
      return {{top + "/bin/cmake.exe", "", StandinProgram("cmake.exe")}};
    case kNinjaRow:
      return {{"ninja.exe", "", tool}};
    default:
      return {{top + "/xwin.exe", "", StandinProgram("xwin.exe")}};
  }
}

void PackCompressed(const std::filesystem::path& root, const std::filesystem::path& archive) {
  PackWithLibraries(root, archive);
}

}  // namespace testing_support
