// The sample project built for real, the way the launcher's build step drives it: the payload
// copied into an install folder with its manifest rewritten, then configure, rf2_codegen,
// configure again and the build, with the machine's own cmake, ninja and clang under a closed
// environment. Native build only (not under the sanitizers): it proves the project, not our
// code, and is the slowest test here. The tools run with reader threads: "Concurrent".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "payload-sample/tests/payload_fixture.h"
#include "testing/temp_dir.h"

namespace payload_testing {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

constexpr std::size_t kChunk = 65536;

fs::path FindOnPath(const std::string& name) {
  std::stringstream folders(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (!folder.empty() && fs::exists(fs::path(folder) / name)) return fs::path(folder) / name;
  }
  return {};
}

// What the launcher's preparation does with the payload, in its simplest form.
void CopyPayloadInto(const fs::path& build) {
  fs::create_directories(build);
  fs::copy(PayloadFolder() / "project", build / "project", fs::copy_options::recursive);
  fs::copy(PayloadFolder() / "sdk", build / "sdk", fs::copy_options::recursive);
  const fs::path manifest = build / "project" / "rf2" / "rf2_manifest.toml";
  std::string text = ReadFile(manifest);
  for (std::size_t at = text.find("\"../../game"); at != std::string::npos; at = text.find("\"../../game", at)) {
    text.replace(at, 11, "\"../../../game");
  }
  WriteFile(manifest, text);
}

// The generated files' bytes and times before a recompile; afterwards the unchanged ones get
// their old time back, as the launcher does, so Ninja rebuilds only what really changed.
class GeneratedSnapshot {
 public:
  explicit GeneratedSnapshot(const fs::path& folder) : folder_(folder), files_(FilesUnder(folder)) {
    for (const auto& entry : files_) times_[entry.first] = fs::last_write_time(folder / entry.first);
  }
  void RestoreUnchanged() const {
    for (const auto& [name, bytes] : files_) {
      if (ReadFile(folder_ / name) == bytes) fs::last_write_time(folder_ / name, times_.at(name));
    }
  }

 private:
  fs::path folder_;
  std::map<std::string, std::string> files_;
  std::map<std::string, fs::file_time_type> times_;
};

class SampleProjectBuild {
 public:
  SampleProjectBuild() {
    for (const char* tool : {"cmake", "ninja", "clang", "clang++"}) {
      const fs::path found = FindOnPath(tool);
      if (found.empty()) ADD_FAILURE() << tool << " is not on PATH (dev/setup installs it)";
      if (tool == std::string("cmake")) cmake_ = found;
      tool_path_ += found.parent_path().string() + ":";
    }
    WriteFixtureGame(Install() / "game", 2 * kChunk + 5000, 9000);
    CopyPayloadInto(Install() / "build");
  }

  fs::path Install() const { return dir_.path(); }
  fs::path Project() const { return Install() / "build" / "project" / "rf2"; }
  fs::path Out() const { return Install() / "build" / "out"; }

  ProgramRun Configure() const {
    return Cmake({"-G", "Ninja", "-S", Project().string(), "-B", Out().string(), "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                  "-DCMAKE_TRY_COMPILE_CONFIGURATION=Release", "-DCMAKE_C_COMPILER=clang",
                  "-DCMAKE_CXX_COMPILER=clang++", "-DCMAKE_RC_COMPILER=llvm-rc",
                  "-Dportgen_DIR=" + (Install() / "build" / "sdk" / "lib" / "cmake" / "portgen").string(),
                  "-DORVANE_VERSION=1.1.0"});
  }
  ProgramRun Recompile() const { return Cmake({"--build", Out().string(), "--target", "rf2_codegen"}); }
  ProgramRun Compile() const { return Cmake({"--build", Out().string(), "-j", "4"}); }

  // Recompiles as the launcher does: snapshot, rf2_codegen, old times back, configure again.
  void RecompileAndConfigure() const {
    const GeneratedSnapshot snapshot(Project() / "generated");
    const ProgramRun recompile = Recompile();
    ASSERT_EQ(recompile.exit_code, 0) << testing::PrintToString(recompile.lines);
    snapshot.RestoreUnchanged();
    ASSERT_EQ(Configure().exit_code, 0);
  }

  // The one session log of a run of the built game, after removing earlier ones.
  std::vector<std::string> RunBuiltGame() const {
    fs::remove_all(Out() / "logs");
    EXPECT_EQ(RunProgram(Out() / "rf2.exe", {"--exit-after=0"}, Install()).exit_code, 0);
    const auto logs = SessionLogs(Out());
    return logs.size() == 1 ? logs[0] : std::vector<std::string>{};
  }

 private:
  ProgramRun Cmake(const std::vector<std::string>& arguments) const {
    const std::wstring path = L"PATH=" + fs::path(tool_path_ + "/usr/bin:/bin").wstring();
    return RunProgram(cmake_, arguments, Project(), {path});
  }

  TempDir dir_;
  fs::path cmake_;
  std::string tool_path_;
};

std::vector<std::string> CompiledObjects(const ProgramRun& run) {
  std::vector<std::string> objects;
  for (const std::string& line : run.lines) {
    const std::size_t at = line.find("Building CXX object ");
    if (at != std::string::npos) objects.push_back(line.substr(at + 20));
  }
  return objects;
}

std::string LineStartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
  const auto found =
      std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  return found == lines.end() ? std::string() : *found;
}

TEST(SampleProjectBuildConcurrent, BuildsTheGameFromTheRecompiledCodeAndRebuildsOnlyWhatChanged) {
  SampleProjectBuild build;
  // A title that needs escaping on its way into C++.
  WriteFile(build.Project() / "rf2.toml", "[game]\ntitle = \"Ravenfall \\\"II\\\" \\\\ \\u00dc\"\n");

  ProgramRun configure = build.Configure();
  ASSERT_EQ(configure.exit_code, 0) << testing::PrintToString(configure.lines);
  EXPECT_THAT(configure.lines, Not(Contains(HasSubstr("CMake Warning"))));
  const ProgramRun recompile = build.Recompile();
  ASSERT_EQ(recompile.exit_code, 0) << testing::PrintToString(recompile.lines);
  EXPECT_THAT(recompile.lines, Contains("portgen: default.xex: 3 code tables"));
  ASSERT_TRUE(fs::exists(build.Project() / "generated" / "default" / "sources.cmake"));
  ASSERT_EQ(build.Configure().exit_code, 0);
  const ProgramRun compile = build.Compile();
  ASSERT_EQ(compile.exit_code, 0) << testing::PrintToString(compile.lines);

  EXPECT_TRUE(fs::is_regular_file(build.Out() / "rf2.exe"));
  EXPECT_EQ(ReadFile(build.Out() / "rf2.toml"), ReadFile(build.Project() / "rf2.toml"));
  EXPECT_TRUE(fs::is_regular_file(build.Out() / "shaders" / "present.vert"));
  EXPECT_TRUE(fs::is_regular_file(build.Out() / "shaders" / "present.frag"));
  const std::vector<std::string> first = build.RunBuiltGame();
  EXPECT_THAT(first, Contains("Session started: Ravenfall \"II\" \\ \xC3\x9C, built by Orvane 1.1.0"));
  EXPECT_THAT(first, Contains("Shaders: 2 files"));
  const std::string first_code = LineStartingWith(first, "Game code: ");
  EXPECT_THAT(first_code, StartsWith("Game code: 3 tables from default.xex (136072 bytes), default.xexp 9000 bytes"));

  // One changed chunk of the game: one generated source recompiled, and the game sees it.
  FlipByte(build.Install() / "game" / "default.xex", kChunk + 7);
  build.RecompileAndConfigure();
  const ProgramRun rebuild = build.Compile();
  ASSERT_EQ(rebuild.exit_code, 0) << testing::PrintToString(rebuild.lines);
  EXPECT_THAT(CompiledObjects(rebuild), testing::ElementsAre(HasSubstr("generated/default/xex_chunk_0001.cpp")));
  const std::string second_code = LineStartingWith(build.RunBuiltGame(), "Game code: ");
  EXPECT_THAT(second_code, StartsWith("Game code: 3 tables"));
  EXPECT_NE(second_code, first_code);

  // Nothing changed: the recompile rewrites its files with the same bytes and nothing is rebuilt.
  build.RecompileAndConfigure();
  const ProgramRun nothing = build.Compile();
  ASSERT_EQ(nothing.exit_code, 0);
  EXPECT_THAT(CompiledObjects(nothing), testing::IsEmpty());
  EXPECT_THAT(nothing.lines, Contains("ninja: no work to do."));
}

}  // namespace
}  // namespace payload_testing
