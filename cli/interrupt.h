// Ctrl+C for long commands: once the handler is installed, an interrupt only sets a flag that the
// work polls through its cancel function, so files being written are cleaned up.
#ifndef ORVANE_CLI_INTERRUPT_H
#define ORVANE_CLI_INTERRUPT_H

namespace cli {

void InstallInterruptHandler();
bool Interrupted();

}  // namespace cli

#endif
