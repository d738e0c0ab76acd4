// Command lines and the arguments Windows makes of them, shared by the splitter's own test and the
// Windows test that holds the same table against CommandLineToArgvW.
#ifndef ORVANE_LAUNCHER_TOOLS_COMMAND_LINE_SPLIT_CASES_H
#define ORVANE_LAUNCHER_TOOLS_COMMAND_LINE_SPLIT_CASES_H

#include <string>
#include <vector>

namespace launcher {

struct CommandLineCase {
  const char* name;
  std::wstring line;
  std::vector<std::wstring> args;
};

// The documented examples of argument parsing, each after a program name, plus the program-name
// rules and the "" rule of CommandLineToArgvW.
inline std::vector<CommandLineCase> CommandLineCases() {
  return {
      {"QuotedGroup", LR"(p "a b c" d e)", {L"p", L"a b c", L"d", L"e"}},
      {"EscapedQuoteAndSlash", LR"(p "ab\"c" "\\" d)", {L"p", LR"(ab"c)", LR"(\)", L"d"}},
      {"PlainSlashesAndSplitGroup", LR"(p a\\\b d"e f"g h)", {L"p", LR"(a\\\b)", L"de fg", L"h"}},
      {"OddSlashesBeforeQuote", LR"(p a\\\"b c d)", {L"p", LR"(a\"b)", L"c", L"d"}},
      {"EvenSlashesBeforeQuote", LR"(p a\\\\"b c" d e)", {L"p", LR"(a\\b c)", L"d", L"e"}},
      {"DoubledQuoteInGroup", LR"(p a"b"" c d)", {L"p", LR"(ab")", L"c", L"d"}},
      {"EmptyGroupAndTabs", L"p\t\"\"\t x ", {L"p", L"", L"x"}},
      {"QuotedProgramKeepsSlashes", LR"("C:\Program Files\t\" x)", {LR"(C:\Program Files\t\)", L"x"}},
      {"ProgramEndsAtBlank",
       LR"(C:\tools\tar.exe -x -f "a b.tar")",
       {LR"(C:\tools\tar.exe)", L"-x", L"-f", L"a b.tar"}},
  };
}

}  // namespace launcher

#endif
