#include <windows.h>
#include <shellapi.h>

#include <string>

#include "cli/arguments.h"
#include "launcher/platform/unique_handle_win32.h"
#include "launcher/platform/wide_text_win32.h"

namespace cli {
// argv holds the ANSI code page's text, which cannot carry every file name; the wide command line
// can, so we read that instead.
std::vector<std::string> ProgramArguments(int, char**) {
  int count = 0;
  const launcher::UniqueLocalMemory<LPWSTR> argv(CommandLineToArgvW(GetCommandLineW(), &count));
  std::vector<std::string> out;
  for (int i = 1; argv && i < count; ++i) {
    out.push_back(launcher::Utf8FromWide(argv.Get()[i]));
  }
  return out;
}

}  // namespace cli
