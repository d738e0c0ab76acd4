// The stand-in xwin, started the way the toolchain step starts it: real processes with a reader
// thread next to the calling one, hence "Concurrent".
#include <gtest/gtest.h>

#include <thread>

#include "testing/processes.h"
#include "testing/program_run.h"
#include "testing/standin_control.h"
#include "testing/temp_dir.h"
#include "testing/tool_archives.h"

namespace testing_support {
namespace {

const char* const kMsvcFiles[] = {
    "VC/Tools/MSVC/14.44.35207/include/vcruntime.h",
    "VC/Tools/MSVC/14.44.35207/lib/x64/msvcrt.lib",
};
const char* const kSdkFiles[] = {
    "Windows Kits/10/Include/10.0.26100.0/ucrt/stdio.h",
    "Windows Kits/10/Include/10.0.26100.0/um/windows.h",
    "Windows Kits/10/Include/10.0.26100.0/shared/winerror.h",
    "Windows Kits/10/Include/10.0.26100.0/winrt/roapi.h",
    "Windows Kits/10/Include/10.0.26100.0/cppwinrt/winrt/base.h",
    "Windows Kits/10/Lib/10.0.26100.0/ucrt/x64/ucrt.lib",
    "Windows Kits/10/Lib/10.0.26100.0/um/x64/kernel32.lib",
    "Windows Kits/10/Lib/10.0.26100.0/shared/sdk.txt",
    "Windows Kits/10/Lib/10.0.26100.0/winrt/sdk.txt",
    "Windows Kits/10/Lib/10.0.26100.0/cppwinrt/sdk.txt",
};

// The folders sit below one with a space, as "C:\Users\A Player\..." would.
struct XwinRun {
  // Declared first because members are initialized in declaration order and both paths below are
  // built from it.
  TempDir dir;
  std::filesystem::path cache = dir / "build tools" / "xwin-cache";
  std::filesystem::path winsdk = dir / "build tools" / "winsdk";

  std::wstring CommandLine() const {
    return Quoted(StandinProgram("xwin.exe")) + L" --accept-license --arch x86_64 --cache-dir " + Quoted(cache) +
           L" splat --use-winsysroot-style --preserve-ms-arch-notation --disable-symlinks --output " + Quoted(winsdk);
  }
  bool Has(const char* file) const { return std::filesystem::is_regular_file(winsdk / file); }
};

TEST(XwinStandinConcurrent, WritesTheWinsdkLayoutAndItsCache) {
  const XwinRun xwin;
  const ProgramRun run = RunCommandLine(xwin.CommandLine());
  ASSERT_EQ(run.exit_code, 0) << run.Text();
  for (const char* file : kMsvcFiles) EXPECT_TRUE(xwin.Has(file)) << file;
  for (const char* file : kSdkFiles) EXPECT_TRUE(xwin.Has(file)) << file;
  // is_empty throws when the folder does not exist, so a cache that was never created fails the
  // test too.
  EXPECT_FALSE(std::filesystem::is_empty(xwin.cache));
  // A successful run prints six lines; the lower bound leaves room to reword or merge some.
  EXPECT_GE(run.lines.size(), 4u) << "a few progress lines";
}

TEST(XwinStandinConcurrent, RefusesEveryOtherCommandLine) {
  const XwinRun xwin;
  const std::wstring cache = L" --cache-dir " + Quoted(xwin.cache);
  const std::wstring out = L" --output " + Quoted(xwin.winsdk);
  // The last case has all eleven arguments with only two flags swapped, so it fails on order
  // alone; the one before it fails on the count, twelve instead of eleven.
  const std::wstring wrong[] = {
      L"",
      L" --version",
      L" --arch x86_64" + cache + L" splat --use-winsysroot-style --preserve-ms-arch-notation --disable-symlinks" + out,
      L" --accept-license --arch aarch64" + cache +
          L" splat --use-winsysroot-style --preserve-ms-arch-notation --disable-symlinks" + out,
      L" --accept-license --arch x86_64" + cache + L" splat --use-winsysroot-style --preserve-ms-arch-notation" + out,
      L" --accept-license --arch x86_64" + cache +
          L" splat --use-winsysroot-style --preserve-ms-arch-notation --disable-symlinks" + out + L" --extra",
      L" --accept-license --arch x86_64" + cache +
          L" splat --preserve-ms-arch-notation --use-winsysroot-style --disable-symlinks" + out,
  };
  for (const std::wstring& arguments : wrong) {
    const ProgramRun run = RunCommandLine(Quoted(StandinProgram("xwin.exe")) + arguments);
    EXPECT_EQ(run.exit_code, 2) << run.Text();
    EXPECT_NE(run.Text().find("takes only the toolchain step's arguments"), std::string::npos) << run.Text();
  }
  // Parent of both the cache and the winsdk. The arguments are checked before the first write, so
  // none of the refused runs may have created it.
  EXPECT_FALSE(std::filesystem::exists(xwin.dir / "build tools"));
}

TEST(XwinStandinConcurrent, FailsHalfwayWhenTold) {
  const XwinRun xwin;
  StandinControl control(xwin.dir / "control.txt");
  control.Set("xwin.fail", "1");
  const ProgramRun run = RunCommandLine(xwin.CommandLine());
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.Text().find("told to fail"), std::string::npos) << run.Text();
  for (const char* file : kMsvcFiles) EXPECT_TRUE(xwin.Has(file)) << file;
  for (const char* file : kSdkFiles) EXPECT_FALSE(xwin.Has(file)) << file;
}

TEST(XwinStandinConcurrent, WaitsHalfwayUntilToldToGoOn) {
  const XwinRun xwin;
  StandinControl control(xwin.dir / "control.txt");
  const std::filesystem::path go = xwin.dir / "go";
  control.SetPath("xwin.wait", go);
  ProgramRun run;
  std::thread runner([&] { run = RunCommandLine(xwin.CommandLine()); });

  const long pid = WaitUntilStandinWaits(go);
  EXPECT_GT(pid, 0);
  EXPECT_TRUE(ProcessIsRunning(pid));
  EXPECT_TRUE(xwin.Has(kMsvcFiles[0]));
  EXPECT_FALSE(xwin.Has(kSdkFiles[0]));
  LetStandinGoOn(go);
  runner.join();
  EXPECT_EQ(run.exit_code, 0) << run.Text();
  for (const char* file : kSdkFiles) EXPECT_TRUE(xwin.Has(file)) << file;
}

}  // namespace
}  // namespace testing_support
