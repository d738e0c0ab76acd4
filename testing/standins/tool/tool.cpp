// The tiny program the Windows-side stand-in archives carry under the names of the tools that
// cannot run under Wine (clang.exe, clang++.exe, llvm-rc.exe, ninja.exe, xz.exe): whatever it is
// given, it says which name it was started under and ends with exit code 0, so a test can tell
// that the file it finds is the one the archive put there.
#include <cstdio>

#include "launcher/platform/utf8.h"
#include "launcher/settings/folders.h"

int main() {
  const std::string name = launcher::PathToUtf8(launcher::RunningExecutablePath().filename());
  std::printf("%s (stand-in of Orvane's tests)\n", name.c_str());
  return 0;
}
