/*
 * Returns getpid's result, cast to the type both platforms share.
 */
#include <unistd.h>

#include "launcher/platform/process_id.h"

namespace launcher {

unsigned long CurrentProcessId() { return static_cast<unsigned long>(getpid()); }

}  // namespace launcher
