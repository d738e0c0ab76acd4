// The stand-in cmake.exe of the Windows build-step tests. No Windows CMake, Ninja or clang can run
// here under Wine, so this takes the build step's three command lines and leaves behind what the
// real tools would, in small formats of its own:
//   "<cmake>" -G Ninja -S "<proj>" -B "<out>" -D... "-Dportgen_DIR=<dir>" -DORVANE_VERSION=<v>
//       checks <proj>/CMakeLists.txt and the package folder, writes <out>/CMakeCache.txt and
//       <out>/build.ninja (see build_files.h)
//   "<cmake>" --build "<out>" --target rf2_codegen
//       writes <proj>/generated/default/*.cpp from the game files the manifest names, and
//       generated/default/sources.cmake; a missing game file fails with exit 1
//   "<cmake>" --build "<out>" -j <n>
//       prints "[i/n] Building CXX object ..." lines and "[n/n] Linking CXX executable rf2.exe",
//       writes <out>/rf2.exe, <out>/rf2.toml and <out>/shaders/
//   "<cmake>" --version
// Any other command line: a message and exit 2. The modes are in cmake_modes.h.
//
// Every run first appends its command line (on Windows exactly as given; see standin_platform.h)
// and a line feed to "cmake-standin.log" in the folder the control names, or else in the folder
// that holds <out>.
//
// The build environment reaches this program closed, so its control file is usually the one beside
// it ("orvane-standin.txt"; see testing/standins/common/control.h). Control keys:
//   cmake.fail=<modes>       fail those runs every time (a comma-separated list of configure,
//                            recompile, compile): a message and exit 1, nothing written
//   cmake.fail-once=<modes>  fail the first such run only; a file beside the control file named
//                            after it with ".failed-<mode>" added remembers that it has failed
//   cmake.wait=<file>        in the compile, after the first progress line: write <file>.waiting
//                            with our process id, then wait until <file> exists
//   cmake.game=<file>        the program the compile copies to <out>/rf2.exe
//   cmake.log-dir=<folder>   where cmake-standin.log goes
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "launcher/platform/utf8.h"
#include "testing/standins/cmake/cmake_modes.h"
#include "testing/standins/common/control.h"
#include "testing/standins/common/standin_platform.h"
#include "testing/standins/common/text_file.h"

namespace standin {
namespace {

enum class Mode { kUnknown, kVersion, kConfigure, kRecompile, kCompile };

const char* ModeName(Mode mode) {
  switch (mode) {
    case Mode::kConfigure:
      return "configure";
    case Mode::kRecompile:
      return "recompile";
    case Mode::kCompile:
      return "compile";
    default:
      return "";
  }
}

// The run a command line asks for, and the build folder it names (empty for none).
Mode ModeOf(const std::vector<std::string>& args, std::filesystem::path& out) {
  const auto path_of = [](const std::string& text) {
    return launcher::PathFromUtf8(text).value_or(std::filesystem::path());
  };
  if (args.size() == 1 && args[0] == "--version") return Mode::kVersion;
  if (!args.empty() && args[0] == "-G") {
    for (std::size_t i = 1; i + 1 < args.size(); ++i) {
      if (args[i] == "-B") out = path_of(args[i + 1]);
    }
    return Mode::kConfigure;
  }
  if (args.size() != 4 || args[0] != "--build") return Mode::kUnknown;
  out = path_of(args[1]);
  if (args[2] == "--target" && args[3] == "rf2_codegen") return Mode::kRecompile;
  if (args[2] == "-j") return Mode::kCompile;
  return Mode::kUnknown;
}

void Record(const Control& control, const std::filesystem::path& out, const std::string& command_line) {
  std::filesystem::path folder = control.PathValue("cmake.log-dir");
  if (folder.empty() && !out.empty()) folder = out.parent_path();
  if (!folder.empty()) AppendText(folder / "cmake-standin.log", command_line + "\n");
}

bool ToldToFail(const Control& control, const char* mode) {
  if (control.ListHas("cmake.fail", mode)) return true;
  if (!control.ListHas("cmake.fail-once", mode)) return false;
  std::filesystem::path failed = control.file();
  failed += std::string(".failed-") + mode;
  std::error_code error;
  if (std::filesystem::exists(failed, error)) return false;
  WriteText(failed, "failed once\n");
  return true;
}

int Run(int argc, char** argv) {
  const std::vector<std::string> args = Arguments(argc, argv);
  const Control control = Control::Load();
  std::filesystem::path out;
  const Mode mode = ModeOf(args, out);
  Record(control, out, CommandLine(argc, argv));
  if (mode == Mode::kVersion) {
    Say("cmake version 4.4.5 (stand-in of Orvane's tests)");
    return 0;
  }
  if (mode == Mode::kUnknown || out.empty()) {
    std::fprintf(stderr, "CMake Error: the stand-in knows only the build step's command lines, not: %s\n",
                 CommandLine(argc, argv).c_str());
    return 2;
  }
  if (ToldToFail(control, ModeName(mode))) {
    return Fail(std::string("CMake Error: the stand-in was told to fail the ") + ModeName(mode) + " run");
  }
  if (mode == Mode::kConfigure) return Configure(args);
  if (mode == Mode::kRecompile) return Recompile(out);
  return Compile(out, args[3], control);
}

}  // namespace

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return 1;
}

}  // namespace standin

int main(int argc, char** argv) { return standin::Run(argc, argv); }
