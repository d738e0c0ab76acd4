// The built-in tool table against the published archives it stands for. Every player's first build
// downloads exactly these addresses and accepts only these digests, and no test machine can reach
// them, so a wrong character here would pass every other test and break every first build.
#include "launcher/tools/tool_table.h"

#include <gtest/gtest.h>

namespace launcher {
namespace {

TEST(BuiltInToolTable, FiveRowsWithTheirPublishedAddressesAndDigests) {
  const ToolTable table = BuiltInToolTable();
  const struct {
    const ToolArchive& row;
    const char* label;
    const char* url;
    const char* sha256;
    const char* folder;
  } rows[] = {
      {table.llvm, "LLVM 19.1.5 (compiler)",
       "https://github.com/llvm/llvm-project/releases/download/llvmorg-19.1.5/"
       "clang%2Bllvm-19.1.5-x86_64-pc-windows-msvc.tar.xz",
       "467D1A73CA938F47734AF3BAAC2E78C5E730285469096EE088BB5C9590CABD70", "clang+llvm-19.1.5-x86_64-pc-windows-msvc"},
      {table.xz, "xz 5.8.4 (unpacks LLVM on older Windows)",
       "https://github.com/tukaani-project/xz/releases/download/v5.8.4/xz-5.8.4-windows.zip",
       "F31AF7638391ECF286D48BC8555CE6E131691A1C52A9E44303BCE57069E9DE56", "xz"},
      {table.cmake, "CMake 4.4.5",
       "https://github.com/Kitware/CMake/releases/download/v4.4.5/cmake-4.4.5-windows-x86_64.zip",
       "326C826486D46A23CF9D5A1C9EE3A567D427BDD02C4A34071937A2A675CFF004", "cmake-4.4.5-windows-x86_64"},
      {table.ninja, "Ninja 1.13.2", "https://github.com/ninja-build/ninja/releases/download/v1.13.2/ninja-win.zip",
       "07FC8261B42B20E71D1720B39068C2E14FFCEE6396B76FB7A795FB460B78DC65", "ninja"},
      {table.xwin, "xwin 0.10.0 (fetches Microsoft's C++ build libraries)",
       "https://github.com/Jake-Shadle/xwin/releases/download/0.10.0/xwin-0.10.0-x86_64-pc-windows-msvc.tar.gz",
       "96E83665EF5C1406AABD0BE603A8D08E67E604F36FDA630B6807EE948A614E26", "xwin-0.10.0-x86_64-pc-windows-msvc"},
  };
  for (const auto& expected : rows) {
    EXPECT_EQ(expected.row.label, expected.label);
    EXPECT_EQ(expected.row.url, expected.url) << expected.label;
    EXPECT_EQ(expected.row.sha256, expected.sha256) << expected.label;
    EXPECT_EQ(expected.row.folder, expected.folder) << expected.label;
  }
  // The LLVM archive keeps its address's escape in its file name.
  EXPECT_EQ(ArchiveFileName(table.llvm), "clang%2Bllvm-19.1.5-x86_64-pc-windows-msvc.tar.xz");
}

}  // namespace
}  // namespace launcher
