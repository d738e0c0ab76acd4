// Splits a command line written for Windows into its arguments, so that the POSIX process runner
// can start the same command lines the Windows build passes to CreateProcessW.
#ifndef ORVANE_LAUNCHER_TOOLS_COMMAND_LINE_SPLIT_H
#define ORVANE_LAUNCHER_TOOLS_COMMAND_LINE_SPLIT_H

#include <string>
#include <string_view>
#include <vector>

namespace launcher {

// The arguments as CommandLineToArgvW gives them: the program name runs to the next space or tab,
// or, when it starts with a quote, to the next quote (backslashes are plain characters there).
// Later arguments: quotes group, 2n backslashes before a quote give n backslashes and toggle
// grouping, 2n+1 give n and a literal quote, other backslashes are literal. "" inside a group is a
// literal quote that also ends the group (the C runtimes since 2008 keep the group open instead;
// command lines that must mean the same to both write \" there). A blank line gives no arguments.
std::vector<std::wstring> SplitCommandLine(std::wstring_view line);

}  // namespace launcher

#endif
