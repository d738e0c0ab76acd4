// Holds the splitter's table against the system's own parser, so the table is Windows' behaviour.
#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include "launcher/platform/unique_handle_win32.h"
#include "launcher/tools/command_line_split_cases.h"

namespace launcher {
namespace {

std::vector<std::wstring> SystemSplit(const std::wstring& line) {
  int count = 0;
  const UniqueLocalMemory<LPWSTR> argv(CommandLineToArgvW(line.c_str(), &count));
  std::vector<std::wstring> args;
  for (int i = 0; argv && i < count; ++i) args.emplace_back(argv.Get()[i]);
  return args;
}

TEST(CommandLineSplit, TableIsWhatCommandLineToArgvWGives) {
  for (const CommandLineCase& c : CommandLineCases()) {
    EXPECT_EQ(SystemSplit(c.line), c.args) << c.name;
  }
}

}  // namespace
}  // namespace launcher
