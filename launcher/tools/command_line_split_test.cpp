/*
 * Compares SplitCommandLine with the shared table, naming the case that differs, then tries blank
 * lines.
 */
#include "launcher/tools/command_line_split.h"

#include <gtest/gtest.h>

#include "launcher/tools/command_line_split_cases.h"

namespace launcher {
namespace {

TEST(CommandLineSplit, MatchesWindowsRules) {
  for (const CommandLineCase& c : CommandLineCases()) {
    EXPECT_EQ(SplitCommandLine(c.line), c.args) << c.name;
  }
}

// These lines cannot join the shared table: for an empty line CommandLineToArgvW gives the running
// program's path, not an empty list.
TEST(CommandLineSplit, BlankLineHasNoArguments) {
  EXPECT_TRUE(SplitCommandLine(L"").empty());
  EXPECT_TRUE(SplitCommandLine(L" \t ").empty());
}

}  // namespace
}  // namespace launcher
