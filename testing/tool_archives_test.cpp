// The stand-in tool archives in the plain formats, which both builds can make, unpacked with the
// stand-in tar the way the toolchain step unpacks them. Each unpack starts a process with a reader
// thread next to the calling one, hence "Concurrent".
#include "testing/tool_archives.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/settings/folders.h"
#include "launcher/tools/sha256.h"
#include "testing/program_run.h"
#include "testing/temp_dir.h"

namespace testing_support {
namespace {

// The toolchain step's rows, as the step names them.
struct Row {
  const char* label;
  const char* file_name;
  const char* folder;
};
constexpr Row kRows[] = {
    {"LLVM 19.1.5 (compiler)", "clang%2Bllvm-19.1.5-x86_64-pc-windows-msvc.tar.xz",
     "clang+llvm-19.1.5-x86_64-pc-windows-msvc"},
    {"xz 5.8.4 (unpacks LLVM on older Windows)", "xz-5.8.4-windows.zip", "xz"},
    {"CMake 4.4.5", "cmake-4.4.5-windows-x86_64.zip", "cmake-4.4.5-windows-x86_64"},
    {"Ninja 1.13.2", "ninja-win.zip", "ninja"},
    {"xwin 0.10.0 (fetches Microsoft's C++ build libraries)", "xwin-0.10.0-x86_64-pc-windows-msvc.tar.gz",
     "xwin-0.10.0-x86_64-pc-windows-msvc"},
};

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1) {
    parts.push_back(text.substr(start, end - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

TEST(ToolArchivesConcurrent, RowsAndTheirTableCarryTheStepsNamesAndTheArchivesDigests) {
  const TempDir dir;
  const std::vector<ToolArchive> archives = WriteToolArchives(dir / "served", ToolArchiveFormat::kPlain);
  ASSERT_EQ(archives.size(), std::size(kRows));
  for (std::size_t i = 0; i < archives.size(); ++i) {
    EXPECT_EQ(archives[i].label, kRows[i].label);
    EXPECT_EQ(archives[i].file_name, kRows[i].file_name);
    EXPECT_EQ(archives[i].folder, kRows[i].folder);
    EXPECT_EQ(archives[i].path, dir / "served" / kRows[i].file_name);
    EXPECT_EQ(archives[i].sha256, launcher::Sha256File(archives[i].path, {}));
  }

  const std::string table = ToolTableText(archives, "http://127.0.0.1:8080/tools");
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : Split(table, '\n')) {
    if (!line.empty() && line.front() != '#') rows.push_back(Split(line, '\t'));
  }
  ASSERT_EQ(rows.size(), std::size(kRows));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i], (std::vector<std::string>{kRows[i].label,
                                                 std::string("http://127.0.0.1:8080/tools/") + kRows[i].file_name,
                                                 archives[i].sha256, kRows[i].folder}));
  }
}

// Where the toolchain step finds each program once the archives are unpacked into build-tools.
// The names CMake looks up on PATH have ".exe" only on Windows.
std::vector<std::filesystem::path> UnpackedPrograms() {
  const std::string exe = launcher::RunningExecutablePath().extension().string();
  const std::string llvm = "clang+llvm-19.1.5-x86_64-pc-windows-msvc/bin/";
  return {llvm + "clang" + exe,
          llvm + "clang++" + exe,
          llvm + "llvm-rc" + exe,
          "xz/bin_x86-64/xz.exe",
          "cmake-4.4.5-windows-x86_64/bin/cmake.exe",
          "ninja/ninja" + exe,
          "xwin-0.10.0-x86_64-pc-windows-msvc/xwin.exe"};
}

TEST(ToolArchivesConcurrent, PlainArchivesUnpackWithTheStandinTarWhereTheStepLooks) {
  const TempDir dir;
  const std::vector<ToolArchive> archives = WriteToolArchives(dir / "served", ToolArchiveFormat::kPlain);
  const std::filesystem::path tools = dir / "build-tools";
  UnpackToolArchives(archives, tools, StandinProgram("tar.exe"));
  for (const std::filesystem::path& program : UnpackedPrograms()) {
    EXPECT_TRUE(std::filesystem::is_regular_file(tools / program)) << program;
  }
  // The xwin inside is ours, and still runs after the trip through the archive.
  const ProgramRun xwin = RunCommandLine(Quoted(tools / "xwin-0.10.0-x86_64-pc-windows-msvc" / "xwin.exe"));
  EXPECT_EQ(xwin.exit_code, 2);
  EXPECT_NE(xwin.Text().find("takes only the toolchain step's arguments"), std::string::npos) << xwin.Text();
}

}  // namespace
}  // namespace testing_support
