// The launcher's own process id, as the install step hands it to a running game in the update
// handshake.
#ifndef ORVANE_LAUNCHER_PLATFORM_PROCESS_ID_H
#define ORVANE_LAUNCHER_PLATFORM_PROCESS_ID_H

namespace launcher {

unsigned long CurrentProcessId();

}  // namespace launcher

#endif
