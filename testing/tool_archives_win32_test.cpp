// Under Wine the unpacked tools are our stand-ins, each answering under its own name.
#include <gtest/gtest.h>

#include "testing/program_run.h"
#include "testing/temp_dir.h"
#include "testing/tool_archives.h"

namespace testing_support {
namespace {

// Each tool is started from the path where unpacking should have put it, so one that landed in
// another folder cannot pass.
TEST(ToolArchivesConcurrent, UnpackedWindowsToolsAreTheStandins) {
  const TempDir dir;
  const std::filesystem::path tools = dir / "build-tools";
  UnpackToolArchives(WriteToolArchives(dir / "served"), tools, StandinProgram("tar.exe"));

  // CMake is checked apart from the loop because its answer carries a version number instead of
  // its file name.
  const ProgramRun cmake = RunCommandLine(Quoted(tools / "cmake-4.4.5-windows-x86_64/bin/cmake.exe") + L" --version");
  EXPECT_EQ(cmake.exit_code, 0);
  EXPECT_EQ(cmake.Text(), "cmake version 4.4.5 (stand-in of Orvane's tests)\n");
  const std::filesystem::path llvm = tools / "clang+llvm-19.1.5-x86_64-pc-windows-msvc/bin";
  for (const std::filesystem::path& tool : {llvm / "clang.exe", llvm / "clang++.exe", llvm / "llvm-rc.exe",
                                            tools / "ninja/ninja.exe", tools / "xz/bin_x86-64/xz.exe"}) {
    const ProgramRun run = RunCommandLine(Quoted(tool) + L" --version");
    EXPECT_EQ(run.exit_code, 0) << tool;
    EXPECT_EQ(run.Text(), tool.filename().string() + " (stand-in of Orvane's tests)\n");
  }
}

}  // namespace
}  // namespace testing_support
