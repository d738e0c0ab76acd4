/*
 * Feeds tables of argument lists to ParseCommandLine and compares the resulting options, with the
 * row index in each failure message. ReadPreviewNumber is exercised through the parser, so its
 * prefix matching is covered as well.
 */
#include "launcher/model/command_line.h"

#include <gtest/gtest.h>

namespace launcher {
namespace {

// No row holds a preview option, so preview must keep its default of -1 throughout.
TEST(CommandLine, OptionsAreMatchedExactly) {
  struct Case {
    std::vector<std::wstring> args;
    bool update;
    bool updated;
  };
  const Case cases[] = {
      {{}, false, false},
      {{L"--update"}, true, false},
      {{L"--updated"}, false, true},
      {{L"--updated", L"--update"}, true, true},
      {{L"--Update", L"--UPDATED"}, false, false},                // letter case
      {{L"--update ", L"-update", L"--updatedx"}, false, false},  // extra or missing characters
      {{L"update", L"/update", L"--update=1"}, false, false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const CommandLineOptions options = ParseCommandLine(cases[i].args);
    EXPECT_EQ(options.update_requested, cases[i].update) << "case " << i;
    EXPECT_EQ(options.updated_restart, cases[i].updated) << "case " << i;
    EXPECT_EQ(options.preview, -1) << "case " << i;
  }
}

TEST(CommandLine, PreviewNumberReadsLikeADecimalPrefix) {
  struct Case {
    std::vector<std::wstring> args;
    std::int32_t preview;
  };
  // A result of -1 arises in two ways: read from the text, or left as the default when the
  // differently cased name does not match. The lowest value is written as a subtraction because
  // 2147483648 does not fit an int literal.
  const Case cases[] = {
      {{L"--ui-preview=2"}, 2},
      {{L"--ui-preview=2x"}, 2},
      {{L"--ui-preview=abc"}, 0},
      {{L"--ui-preview="}, 0},
      {{L"--ui-preview=-1"}, -1},
      {{L"--ui-preview=+7"}, 7},
      {{L"--ui-preview=5", L"--ui-preview=3"}, 3},  // the last one wins
      {{L"--ui-preview=4", L"--unknown"}, 4},
      {{L"--UI-preview=3"}, -1},
      {{L"--ui-preview=99999999999"}, 2147483647},
      {{L"--ui-preview=-99999999999"}, -2147483647 - 1},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(ParseCommandLine(cases[i].args).preview, cases[i].preview) << "case " << i;
  }
}

}  // namespace
}  // namespace launcher
