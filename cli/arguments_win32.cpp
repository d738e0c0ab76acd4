#include <windows.h>
#include <shellapi.h>

#include <string>
#include <system_error>

#include "cli/arguments.h"
#include "launcher/platform/unique_handle_win32.h"
#include "launcher/platform/wide_text_win32.h"

namespace cli {
// argv holds the ANSI code page's text, which cannot carry every file name; the wide command line
// can, so we read that instead.
bool ProgramArguments(int, char**, std::vector<std::string>& out, std::string& problem) {
  int count = 0;
  const launcher::UniqueLocalMemory<LPWSTR> argv(CommandLineToArgvW(GetCommandLineW(), &count));
  if (!argv) {
    problem = "the command line cannot be read: " + std::system_category().message(static_cast<int>(GetLastError()));
    return false;
  }
  out.clear();
  for (int i = 1; i < count; ++i) out.push_back(launcher::Utf8FromWide(argv.Get()[i]));
  return true;
}

}  // namespace cli
