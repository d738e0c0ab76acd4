// The stand-in cmake.exe, started the way the build step starts CMake (from the project folder,
// with a closed environment, so it finds its control file beside itself): real processes with a
// reader thread next to the calling one, hence "Concurrent".
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <thread>

#include "launcher/platform/utf8.h"
#include "launcher/tools/command_line_split.h"
#include "testing/processes.h"
#include "testing/program_run.h"
#include "testing/standin_control.h"
#include "testing/temp_dir.h"
#include "testing/tool_archives.h"

namespace testing_support {
namespace {

// An install folder as the build step leaves it before configuring: the game files, the project
// copy with its manifest rewritten to reach them, the SDK copy; and a cmake.exe of its own, so the
// control file beside it belongs to this test alone.
struct BuildFolder {
  // Members are initialised in this order and each path builds on earlier ones, so moving a line
  // up can make it read a path that is not set yet.
  TempDir dir;
  std::filesystem::path cmake = dir / "tools" / "cmake.exe";
  std::filesystem::path game = dir / "install" / "game";
  std::filesystem::path build = dir / "install" / "build";
  std::filesystem::path proj = build / "project" / "rf2";
  std::filesystem::path out = build / "out";
  std::filesystem::path package = build / "sdk" / "lib" / "cmake" / "portgen";
  std::filesystem::path generated = proj / "generated" / "default";

  BuildFolder() {
    // copy_file does not create folders, so the tools folder has to exist first.
    std::filesystem::create_directories(cmake.parent_path());
    std::filesystem::copy_file(StandinProgram("cmake.exe"), cmake);
    WriteFile(game / "default.xex", std::string(3000, 'x'));
    WriteFile(game / "default.xexp", "patch");
    WriteFile(proj / "CMakeLists.txt", "project(rf2)\n");
    WriteFile(proj / "rf2.toml", "[game]\nname = \"rf2\"\n");
    // The inputs are relative to proj, which lies three folders below install: from
    // install/build/project/rf2, "../../.." leads to install, and so to install/game/default.xex.
    // Moving proj or game means changing these texts too.
    WriteFile(proj / "rf2_manifest.toml",
              "[inputs]\nxex = \"../../../game/default.xex\"\npatch = \"../../../game/default.xexp\"\n");
    WriteFile(proj / "src" / "main.cpp", "int main() {}\n");
    // Configure checks only that the package folder exists; this file is here to bring the folder
    // into being.
    WriteFile(package / "portgenConfig.cmake", "\n");
  }

  // The quotes go around the whole -Dportgen_DIR argument, not just its value.
  // RefusesWhatTheRealToolsWouldRefuse cuts this text at " -S" and at the quoted -Dportgen_DIR, so
  // the order and quoting here matter to it.
  std::wstring Configure() const {
    return Quoted(cmake) + L" -G Ninja -S " + Quoted(proj) + L" -B " + Quoted(out) +
           L" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TRY_COMPILE_CONFIGURATION=Release -DCMAKE_C_COMPILER=clang"
           L" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_RC_COMPILER=llvm-rc \"-Dportgen_DIR=" +
           package.wstring() + L"\" -DORVANE_VERSION=1.1.0";
  }
  std::wstring Recompile() const { return Quoted(cmake) + L" --build " + Quoted(out) + L" --target rf2_codegen"; }
  std::wstring Compile() const { return Quoted(cmake) + L" --build " + Quoted(out) + L" -j 4"; }

  // Starts the command in the project folder and hands over a PATH that names only the folder of
  // this test's cmake.exe.
  ProgramRun Run(const std::wstring& command_line) const {
    return RunCommandLine(command_line, proj, {L"PATH=" + cmake.parent_path().wstring()});
  }
  void Control(const std::map<std::string, std::string>& values) const { WriteControlBeside(cmake, values); }
};

// Turns a logged UTF-8 line back into wide text and splits it, so that the log can be compared
// with the command argument by argument.
std::vector<std::wstring> Arguments(const std::string& utf8_line) {
  const std::u16string units = launcher::Utf8ToUtf16(utf8_line).value();
  return launcher::SplitCommandLine(std::wstring(units.begin(), units.end()));
}

TEST(CmakeStandinConcurrent, RunsTheBuildStepsCommandLinesAndLeavesWhatTheRealToolsWould) {
  const BuildFolder folder;
  // The second configure is needed: build.ninja lists the sources found at configure time, and the
  // generated ones exist only after the recompile. Without it the compile would know just
  // src/main.cpp and print two lines instead of five.
  const std::wstring runs[] = {folder.Configure(), folder.Recompile(), folder.Configure(), folder.Compile()};
  // Overwritten by each run, so after the loop it holds the compile, whose output is checked
  // below.
  ProgramRun compile;
  for (const std::wstring& run : runs) {
    compile = folder.Run(run);
    ASSERT_EQ(compile.exit_code, 0) << compile.Text();
  }
  EXPECT_TRUE(std::filesystem::exists(folder.out / "build.ninja"));
  EXPECT_TRUE(std::filesystem::exists(folder.out / "CMakeCache.txt"));
  // Each input's name has its dots turned into underscores and gains ".cpp"; rf2.toml counts as an
  // input beside the two game files.
  for (const char* name : {"default_xex.cpp", "default_xexp.cpp", "rf2_toml.cpp", "sources.cmake"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.generated / name)) << name;
  }

  // Three generated sources and the project's own, then the link.
  ASSERT_EQ(compile.lines.size(), 5u) << compile.Text();
  // The sources are sorted by path, so generated/ comes before src/, and default_xex.cpp before
  // default_xexp.cpp because '.' sorts before 'p'. That puts main.cpp fourth. sources.cmake is not
  // listed, having no C or C++ extension.
  EXPECT_EQ(compile.lines[0], "[1/5] Building CXX object CMakeFiles/rf2.dir/generated/default/default_xex.cpp.obj");
  EXPECT_EQ(compile.lines[3], "[4/5] Building CXX object CMakeFiles/rf2.dir/src/main.cpp.obj");
  EXPECT_EQ(compile.lines[4], "[5/5] Linking CXX executable rf2.exe");
  // No control file names a game here, so this is the placeholder text.
  EXPECT_FALSE(ReadFile(folder.out / "rf2.exe").empty());
  EXPECT_EQ(ReadFile(folder.out / "rf2.toml"), ReadFile(folder.proj / "rf2.toml"));
  EXPECT_TRUE(std::filesystem::is_directory(folder.out / "shaders"));

  // One line per run, beside the build folder, holding the command line it was given.
  const std::string log = ReadFile(folder.build / "cmake-standin.log");
  std::vector<std::string> lines;
  // Takes only text that ends in a line feed, so a record cut short would be missing from the
  // count below.
  for (std::size_t start = 0, end; (end = log.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(log.substr(start, end - start));
  }
  // Has to stop the test on a mismatch, because the loop below uses the same index for both lists.
  ASSERT_EQ(lines.size(), std::size(runs));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(Arguments(lines[i]), launcher::SplitCommandLine(runs[i])) << lines[i];
  }
}

TEST(CmakeStandinConcurrent, AChangedGameFileChangesOnlyTheSourceMadeFromIt) {
  const BuildFolder folder;
  ASSERT_EQ(folder.Run(folder.Configure()).exit_code, 0);
  ASSERT_EQ(folder.Run(folder.Recompile()).exit_code, 0);
  const std::string xex = ReadFile(folder.generated / "default_xex.cpp");
  const std::string xexp = ReadFile(folder.generated / "default_xexp.cpp");
  const std::string toml = ReadFile(folder.generated / "rf2_toml.cpp");

  // Only the patch gets new content. A generated source holds nothing but its input's file name
  // and SHA-256, so the other two must come out identical to the byte.
  WriteFile(folder.game / "default.xexp", "another patch");
  ASSERT_EQ(folder.Run(folder.Recompile()).exit_code, 0);
  EXPECT_EQ(ReadFile(folder.generated / "default_xex.cpp"), xex);
  EXPECT_NE(ReadFile(folder.generated / "default_xexp.cpp"), xexp);
  EXPECT_EQ(ReadFile(folder.generated / "rf2_toml.cpp"), toml);
}

TEST(CmakeStandinConcurrent, AMissingGameFileFailsTheRecompileBeforeAnythingIsWritten) {
  const BuildFolder folder;
  std::filesystem::remove(folder.game / "default.xexp");
  // Configure still succeeds, as it never looks at the game files; only the recompile reads them.
  ASSERT_EQ(folder.Run(folder.Configure()).exit_code, 0);
  const ProgramRun recompile = folder.Run(folder.Recompile());
  EXPECT_EQ(recompile.exit_code, 1);
  EXPECT_NE(recompile.Text().find("cannot read"), std::string::npos) << recompile.Text();
  // Recompile hashes all its inputs before it writes the first source, so even the intact
  // default.xex leaves no output behind.
  EXPECT_FALSE(std::filesystem::exists(folder.proj / "generated"));
}

TEST(CmakeStandinConcurrent, EachRunFailsWhenTold) {
  const char* const modes[] = {"configure", "recompile", "compile"};
  for (std::size_t failing = 0; failing < std::size(modes); ++failing) {
    // A fresh folder for each mode keeps the outputs of one round from helping the next.
    const BuildFolder folder;
    folder.Control({{"cmake.fail", modes[failing]}});
    const std::wstring runs[] = {folder.Configure(), folder.Recompile(), folder.Compile()};
    // The runs before the failing one must pass, which shows that the control hits only the mode
    // it names. For "compile" these are configure and recompile; for "configure" there are none.
    for (std::size_t i = 0; i < failing; ++i) ASSERT_EQ(folder.Run(runs[i]).exit_code, 0) << modes[i];
    const ProgramRun failed = folder.Run(runs[failing]);
    EXPECT_EQ(failed.exit_code, 1);
    // Comparing the whole output also shows that the run failed before it printed any progress.
    EXPECT_EQ(failed.Text(),
              std::string("CMake Error: the stand-in was told to fail the ") + modes[failing] + " run\n");
  }

  const BuildFolder folder;
  folder.Control({{"cmake.fail-once", "compile"}});
  ASSERT_EQ(folder.Run(folder.Configure()).exit_code, 0);
  // The first compile leaves a marker file beside the control file and fails; the second finds the
  // marker and goes on. No recompile is needed, since src/main.cpp is enough to build.
  EXPECT_EQ(folder.Run(folder.Compile()).exit_code, 1);
  EXPECT_EQ(folder.Run(folder.Compile()).exit_code, 0);
}

TEST(CmakeStandinConcurrent, CompileWaitsWhenToldAndCopiesTheGameItIsGiven) {
  const BuildFolder folder;
  // Must not exist yet, as its appearance is what ends the wait.
  const std::filesystem::path go = folder.dir / "go";
  WriteFile(folder.dir / "game.exe", "the sample game");
  folder.Control({{"cmake.wait", launcher::PathToUtf8(go)},
                  {"cmake.game", launcher::PathToUtf8(folder.dir / "game.exe")},
                  {"cmake.log-dir", launcher::PathToUtf8(folder.dir / "logs")}});
  ASSERT_EQ(folder.Run(folder.Configure()).exit_code, 0);
  ProgramRun compile;
  // The compile blocks until the go file appears, so it runs on its own thread while this one
  // watches. The result belongs to that thread until join returns.
  std::thread runner([&] { compile = folder.Run(folder.Compile()); });

  const long pid = WaitUntilStandinWaits(go);
  // These checks must not be ASSERTs: leaving the test early would destroy a thread that is still
  // joinable, which ends the whole test program.
  EXPECT_GT(pid, 0);
  EXPECT_TRUE(ProcessIsRunning(pid));
  // The wait comes after the first progress line and before any output is written, so there can be
  // no rf2.exe yet.
  EXPECT_FALSE(std::filesystem::exists(folder.out / "rf2.exe"));
  LetStandinGoOn(go);
  runner.join();
  EXPECT_EQ(compile.exit_code, 0) << compile.Text();
  EXPECT_EQ(ReadFile(folder.out / "rf2.exe"), "the sample game");
  const std::string log = ReadFile(folder.dir / "logs" / "cmake-standin.log");
  // One line for the configure and one for the compile. The folder from the control replaces the
  // usual place, hence the check that no log lies beside the build folder.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2);
  EXPECT_FALSE(std::filesystem::exists(folder.build / "cmake-standin.log"));
}

TEST(CmakeStandinConcurrent, RefusesWhatTheRealToolsWouldRefuse) {
  const BuildFolder folder;
  const std::wstring cmake = Quoted(folder.cmake);
  const std::wstring out = Quoted(folder.out);
  const std::wstring configure = folder.Configure();
  // Exit code 2 means that the command line matches no known run or names no build folder. Exit
  // code 1 means that the run was recognised but then refused its arguments or lacked something it
  // needs.
  const struct {
    std::wstring command_line;
    int exit_code;
  } cases[] = {
      {cmake, 2},
      {cmake + L" --build " + out, 2},
      {cmake + L" --build " + out + L" --target other", 2},
      {cmake + L" -G Ninja -S " + Quoted(folder.proj), 2},  // no build folder
      {cmake + L" --build " + out + L" -j 0", 1},
      {cmake + L" --build " + out + L" -j 4", 1},  // not configured yet
      {cmake + L" --build " + out + L" --target rf2_codegen", 1},
      {cmake + L" -G \"Unix Makefiles\"" + configure.substr(configure.find(L" -S")), 1},
      {configure.substr(0, configure.find(L" \"-Dportgen_DIR")), 1},
      {configure + L" --fresh", 1},
  };
  // No case here configures successfully, which the "not configured yet" cases depend on; adding
  // one that does would change what they test.
  for (const auto& c : cases) {
    const ProgramRun run = folder.Run(c.command_line);
    EXPECT_EQ(run.exit_code, c.exit_code) << run.Text();
  }
  std::filesystem::remove(folder.proj / "CMakeLists.txt");
  EXPECT_EQ(folder.Run(configure).exit_code, 1);
  // Configure makes all its checks before it writes, so none of the refused runs may have created
  // the build folder.
  EXPECT_FALSE(std::filesystem::exists(folder.out));
}

}  // namespace
}  // namespace testing_support
