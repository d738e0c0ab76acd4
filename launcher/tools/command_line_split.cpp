/*
 * Walks the line once with one index that the helpers advance in turn: the program name under its
 * own rule, then blanks and arguments until the index reaches the end.
 */
#include "launcher/tools/command_line_split.h"

namespace launcher {
namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

void SkipBlanks(std::wstring_view line, std::size_t& at) {
  while (at < line.size() && IsBlank(line[at])) ++at;
}

// Reads line[at] unchecked, so `at` must be inside the line.
std::wstring ProgramName(std::wstring_view line, std::size_t& at) {
  std::wstring name;
  if (line[at] == L'"') {
    const std::size_t close = line.find(L'"', at + 1);
    // An unclosed quote takes the rest of the line.
    const std::size_t end = close == std::wstring_view::npos ? line.size() : close;
    name.assign(line.substr(at + 1, end - at - 1));
    at = close == std::wstring_view::npos ? end : close + 1;
    return name;
  }
  while (at < line.size() && !IsBlank(line[at])) name.push_back(line[at++]);
  return name;
}

// One argument from `at`, which is not blank; leaves `at` after it.
std::wstring NextArgument(std::wstring_view line, std::size_t& at) {
  std::wstring arg;
  bool grouped = false;
  while (at < line.size()) {
    const wchar_t c = line[at];
    if (!grouped && IsBlank(c)) break;
    if (c == L'\\') {
      std::size_t slashes = 0;
      while (at < line.size() && line[at] == L'\\') ++slashes, ++at;
      const bool before_quote = at < line.size() && line[at] == L'"';
      // Three backslashes and a quote give one backslash and a literal quote; after two, the quote
      // stays unread for the next pass, which treats it as grouping.
      arg.append(before_quote ? slashes / 2 : slashes, L'\\');
      if (before_quote && slashes % 2 == 1) arg.push_back(L'"'), ++at;
      continue;
    }
    if (c == L'"') {
      if (grouped && at + 1 < line.size() && line[at + 1] == L'"') {
        arg.push_back(L'"');  // and, as in CommandLineToArgvW, the group ends here
        grouped = false;
        at += 2;
        continue;
      }
      grouped = !grouped;
      ++at;
      continue;
    }
    arg.push_back(c);
    ++at;
  }
  // Empty for a lone "" pair, which still counts as an argument.
  return arg;
}

}  // namespace

std::vector<std::wstring> SplitCommandLine(std::wstring_view line) {
  std::vector<std::wstring> args;
  std::size_t at = 0;
  SkipBlanks(line, at);
  if (at == line.size()) return args;
  args.push_back(ProgramName(line, at));
  for (;;) {
    SkipBlanks(line, at);
    if (at == line.size()) break;
    // Starting on a non-blank, each call consumes at least one character, so the loop ends.
    args.push_back(NextArgument(line, at));
  }
  return args;
}

}  // namespace launcher
