// Whether a stream goes to a terminal (a console window on Windows), where a line that rewrites
// itself makes sense; in a file or a pipe it would only be noise.
#ifndef ORVANE_CLI_TERMINAL_H
#define ORVANE_CLI_TERMINAL_H

#include <cstdio>

namespace cli {

bool IsTerminal(std::FILE* stream);

}  // namespace cli

#endif
