/*
 * Asks isatty about the stream's descriptor; only 1 means a terminal.
 */
#include <unistd.h>

#include "cli/terminal.h"

namespace cli {

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) == 1; }

}  // namespace cli
