// The stand-in tool archives in the formats the real ones have, read by the machine's bsdtar, and
// the wrappers inside running the machine's own tools: the native build proves real formats and a
// real CMake + Ninja + clang build. Every check starts processes with a reader thread next to the
// calling one, hence "Concurrent".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "launcher/platform/utf8.h"
#include "testing/program_run.h"
#include "testing/temp_dir.h"
#include "testing/tool_archives.h"

namespace testing_support {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

const std::filesystem::path kBsdtar = "/usr/bin/bsdtar";

// The files (not folders) bsdtar lists in an archive, in name order.
std::vector<std::string> ListedFiles(const std::filesystem::path& archive) {
  const ProgramRun run = RunCommandLine(Quoted(kBsdtar) + L" -tf " + Quoted(archive));
  EXPECT_EQ(run.exit_code, 0) << run.Text();
  std::vector<std::string> files;
  for (const std::string& line : run.lines) {
    if (!line.empty() && line.back() != '/') files.push_back(line);
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(ToolArchivesConcurrent, CompressedArchivesHaveTheRealFormatsAndLayouts) {
  const TempDir dir;
  const std::vector<ToolArchive> archives = WriteToolArchives(dir / "served", ToolArchiveFormat::kCompressed);
  ASSERT_EQ(archives.size(), std::size_t{kToolRowCount});
  const struct {
    const char* magic;  // xz, zip, gzip
    std::vector<std::string> files;
  } expected[kToolRowCount] = {
      {"\xFD"
       "7zXZ",
       {"clang+llvm-19.1.5-x86_64-pc-windows-msvc/bin/clang", "clang+llvm-19.1.5-x86_64-pc-windows-msvc/bin/clang++",
        "clang+llvm-19.1.5-x86_64-pc-windows-msvc/bin/llvm-rc"}},
      {"PK\x03\x04", {"bin_x86-64/xz.exe"}},
      {"PK\x03\x04", {"cmake-4.4.5-windows-x86_64/bin/cmake.exe"}},
      {"PK\x03\x04", {"ninja"}},
      {"\x1F\x8B", {"xwin-0.10.0-x86_64-pc-windows-msvc/xwin.exe"}},
  };
  for (std::size_t i = 0; i < kToolRowCount; ++i) {
    SCOPED_TRACE(archives[i].file_name);
    const std::string bytes = ReadFile(archives[i].path);
    EXPECT_THAT(bytes, StartsWith(expected[i].magic));
    // Compressed, as published: the wrapper scripts' text does not show in the bytes.
    EXPECT_EQ(bytes.find("#!/bin/sh"), std::string::npos);
    EXPECT_EQ(ListedFiles(archives[i].path), expected[i].files);
  }
}

struct UnpackedTools {
  TempDir dir;
  std::filesystem::path tools = dir / "build-tools";
  std::filesystem::path llvm_bin = tools / "clang+llvm-19.1.5-x86_64-pc-windows-msvc/bin";
  std::filesystem::path cmake = tools / "cmake-4.4.5-windows-x86_64/bin/cmake.exe";
  std::filesystem::path ninja = tools / "ninja/ninja";

  UnpackedTools() { UnpackToolArchives(WriteToolArchives(dir / "served"), tools, kBsdtar); }
};

TEST(ToolArchivesConcurrent, UnpackedWrappersRunTheMachinesOwnTools) {
  const UnpackedTools unpacked;
  const std::filesystem::path& tools = unpacked.tools;
  EXPECT_THAT(RunCommandLine(Quoted(unpacked.llvm_bin / "clang") + L" --version").Text(), HasSubstr("clang version"));
  EXPECT_THAT(RunCommandLine(Quoted(unpacked.llvm_bin / "clang++") + L" --version").Text(), HasSubstr("clang version"));
  EXPECT_THAT(RunCommandLine(Quoted(unpacked.llvm_bin / "llvm-rc") + L" /?").Text(), HasSubstr("OVERVIEW"));
  EXPECT_THAT(RunCommandLine(Quoted(unpacked.cmake) + L" --version").Text(), StartsWith("cmake version"));
  EXPECT_THAT(RunCommandLine(Quoted(tools / "xz/bin_x86-64/xz.exe") + L" --version").Text(), HasSubstr("XZ Utils"));
  const ProgramRun ninja = RunCommandLine(Quoted(unpacked.ninja) + L" --version");
  EXPECT_EQ(ninja.exit_code, 0);
  EXPECT_EQ(ninja.Text(), RunCommandLine(L"ninja --version").Text());
  EXPECT_EQ(RunCommandLine(Quoted(tools / "xwin-0.10.0-x86_64-pc-windows-msvc/xwin.exe")).exit_code, 2);
}

// The build step's way of running the tools: nothing but the tool folders and the system's on
// PATH, and the compilers named the way the build step names them.
TEST(ToolArchivesConcurrent, CMakeNinjaAndClangBuildThroughTheUnpackedTools) {
  const UnpackedTools unpacked;
  const std::filesystem::path project = unpacked.dir / "hello";
  WriteFile(project / "CMakeLists.txt",
            "cmake_minimum_required(VERSION 3.20)\nproject(hello CXX)\nadd_executable(hello main.cpp)\n");
  WriteFile(project / "main.cpp", "#include <cstdio>\nint main() { std::puts(\"built through the stand-ins\"); }\n");
  const std::filesystem::path out = unpacked.dir / "out";
  const std::vector<std::wstring> environment = {L"PATH=" + unpacked.llvm_bin.wstring() + L":" +
                                                     unpacked.cmake.parent_path().wstring() + L":" +
                                                     unpacked.ninja.parent_path().wstring() + L":/usr/bin:/bin",
                                                 L"HOME=" + unpacked.dir.path().wstring()};

  const ProgramRun configure =
      RunCommandLine(Quoted(unpacked.cmake) + L" -G Ninja -S " + Quoted(project) + L" -B " + Quoted(out) +
                         L" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++",
                     project, environment);
  ASSERT_EQ(configure.exit_code, 0) << configure.Text();
  const ProgramRun build =
      RunCommandLine(Quoted(unpacked.cmake) + L" --build " + Quoted(out) + L" -j 2", project, environment);
  ASSERT_EQ(build.exit_code, 0) << build.Text();
  EXPECT_THAT(build.Text(), HasSubstr("Linking CXX executable hello"));
  EXPECT_EQ(RunCommandLine(Quoted(out / "hello")).Text(), "built through the stand-ins\n");

  // The cache shows that CMake took the tools from the unpacked folders, not from the system.
  const std::string cache = ReadFile(out / "CMakeCache.txt");
  const std::string compiler =
      "CMAKE_CXX_COMPILER:STRING=" + launcher::PathToUtf8(unpacked.llvm_bin / "clang++") + "\n";
  const std::string ninja = "CMAKE_MAKE_PROGRAM:FILEPATH=" + launcher::PathToUtf8(unpacked.ninja) + "\n";
  EXPECT_NE(cache.find(compiler), std::string::npos) << compiler;
  EXPECT_NE(cache.find(ninja), std::string::npos) << ninja;
}

// Two trees hold the same files with the same bytes.
void ExpectSameTrees(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::vector<std::string> names_a;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(a)) {
    const std::filesystem::path relative = entry.path().lexically_relative(a);
    names_a.push_back(relative.string());
    EXPECT_TRUE(std::filesystem::exists(b / relative)) << relative;
    if (entry.is_regular_file()) {
      EXPECT_EQ(ReadFile(entry.path()), ReadFile(b / relative)) << relative;
    }
  }
  std::size_t count_b = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::recursive_directory_iterator(b)) ++count_b;
  EXPECT_EQ(names_a.size(), count_b);
  EXPECT_GT(names_a.size(), 10u);
}

// Our writers against libarchive, and our stand-in tar against libarchive.
TEST(ToolArchivesConcurrent, PlainArchivesUnpackTheSameWithBsdtarAndTheStandinTar) {
  const TempDir dir;
  const std::vector<ToolArchive> archives = WriteToolArchives(dir / "served", ToolArchiveFormat::kPlain);
  UnpackToolArchives(archives, dir / "by-bsdtar", kBsdtar);
  UnpackToolArchives(archives, dir / "by-standin", StandinProgram("tar.exe"));
  ExpectSameTrees(dir / "by-bsdtar", dir / "by-standin");
}

}  // namespace
}  // namespace testing_support
