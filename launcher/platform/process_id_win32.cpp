/*
 * Returns GetCurrentProcessId's DWORD, which is already an unsigned long.
 */
#include <windows.h>

#include "launcher/platform/process_id.h"

namespace launcher {

unsigned long CurrentProcessId() { return GetCurrentProcessId(); }

}  // namespace launcher
