// The stand-in xwin of the toolchain tests ("xwin.exe" in the stand-in xwin archive). The real
// xwin downloads Microsoft's compiler libraries and the Windows SDK; this one takes exactly the
// toolchain step's command line
//   --accept-license --arch x86_64 --cache-dir <cache> splat --use-winsysroot-style
//   --preserve-ms-arch-notation --disable-symlinks --output <winsdk>
// (anything else: a message and exit 2), writes a little into <cache>, and writes a small winsdk
// in the layout the build step reads: VC/Tools/MSVC/<version>/{include,lib/x64} and
// Windows Kits/10/{Include,Lib}/<sdk version>/{ucrt,um,shared,winrt,cppwinrt}, each with a file.
// It prints a few progress lines on the way.
//
// Control keys (see testing/standins/common/control.h for where the file is found):
//   xwin.fail=1        after the cache and the MSVC half of the layout: a message and exit 1
//   xwin.wait=<file>   at that same point: write <file>.waiting with our process id, then wait
//                      until <file> exists before going on (for kill and resume tests)
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "launcher/platform/utf8.h"
#include "testing/standins/common/control.h"
#include "testing/standins/common/standin_platform.h"
#include "testing/standins/common/text_file.h"

namespace standin {
namespace {

constexpr char kMsvc[] = "VC/Tools/MSVC/14.44.35207/";
constexpr char kInclude[] = "Windows Kits/10/Include/10.0.26100.0/";
constexpr char kLib[] = "Windows Kits/10/Lib/10.0.26100.0/";

// Written before the point where the stand-in can be told to fail or wait.
const std::vector<std::string>& MsvcHalf() {
  static const std::vector<std::string> files = {std::string(kMsvc) + "include/vcruntime.h",
                                                 std::string(kMsvc) + "lib/x64/msvcrt.lib"};
  return files;
}

// The real Lib folder has x64 subfolders only for ucrt and um.
const std::vector<std::string>& SdkHalf() {
  static const std::vector<std::string> files = {std::string(kInclude) + "ucrt/stdio.h",
                                                 std::string(kInclude) + "um/windows.h",
                                                 std::string(kInclude) + "shared/winerror.h",
                                                 std::string(kInclude) + "winrt/roapi.h",
                                                 std::string(kInclude) + "cppwinrt/winrt/base.h",
                                                 std::string(kLib) + "ucrt/x64/ucrt.lib",
                                                 std::string(kLib) + "um/x64/kernel32.lib",
                                                 std::string(kLib) + "shared/sdk.txt",
                                                 std::string(kLib) + "winrt/sdk.txt",
                                                 std::string(kLib) + "cppwinrt/sdk.txt"};
  return files;
}

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

bool WriteLayout(const std::filesystem::path& winsdk, const std::vector<std::string>& files) {
  for (const std::string& name : files) {
    if (!WriteText(winsdk / launcher::PathFromUtf8(name).value(), "written by the stand-in xwin: " + name + "\n")) {
      std::fprintf(stderr, "error: could not write %s\n", name.c_str());
      return false;
    }
  }
  return true;
}

// The cache and the output folder, when the arguments are exactly the toolchain step's.
bool ReadArguments(const std::vector<std::string>& args, std::filesystem::path& cache, std::filesystem::path& out) {
  const std::vector<std::string> expected = {"--accept-license",
                                             "--arch",
                                             "x86_64",
                                             "--cache-dir",
                                             "",
                                             "splat",
                                             "--use-winsysroot-style",
                                             "--preserve-ms-arch-notation",
                                             "--disable-symlinks",
                                             "--output",
                                             ""};
  if (args.size() != expected.size()) return false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (expected[i].empty() ? args[i].empty() : args[i] != expected[i]) return false;
  }
  cache = launcher::PathFromUtf8(args[4]).value_or(std::filesystem::path());
  out = launcher::PathFromUtf8(args[10]).value_or(std::filesystem::path());
  return !cache.empty() && !out.empty();
}

int Run(int argc, char** argv) {
  std::filesystem::path cache;
  std::filesystem::path winsdk;
  if (!ReadArguments(Arguments(argc, argv), cache, winsdk)) {
    std::fprintf(stderr, "error: the stand-in xwin takes only the toolchain step's arguments, not: %s\n",
                 CommandLine(argc, argv).c_str());
    return 2;
  }
  const Control control = Control::Load();
  Say("xwin 0.10.0 (stand-in of Orvane's tests)");
  Say("Downloading the manifest into " + launcher::PathToUtf8(cache));
  if (!WriteText(cache / "dl" / "manifest.json", "{}\n") ||
      !WriteText(cache / "unpack" / "crt.txt", "unpacked by the stand-in xwin\n")) {
    std::fprintf(stderr, "error: could not write the cache\n");
    return 1;
  }
  Say("Splatting into " + launcher::PathToUtf8(winsdk));
  if (!WriteLayout(winsdk, MsvcHalf())) return 1;
  Say("  1/2 Microsoft C++ libraries");
  if (!control.Value("xwin.fail").empty()) {
    std::fprintf(stderr, "error: failed to download the Windows SDK (the stand-in was told to fail)\n");
    return 1;
  }
  if (!WaitForGoFile(control.PathValue("xwin.wait"))) {
    std::fprintf(stderr, "error: waited five minutes to be told to go on\n");
    return 1;
  }
  if (!WriteLayout(winsdk, SdkHalf())) return 1;
  Say("  2/2 Windows SDK");
  Say("Done: " + std::to_string(MsvcHalf().size() + SdkHalf().size()) + " files");
  return 0;
}

}  // namespace
}  // namespace standin

int main(int argc, char** argv) { return standin::Run(argc, argv); }
