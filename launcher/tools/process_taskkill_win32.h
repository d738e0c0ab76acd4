// How a cancel ends a tool's tree when the launcher has no job object: taskkill walks the tree.
#ifndef ORVANE_LAUNCHER_TOOLS_PROCESS_TASKKILL_WIN32_H
#define ORVANE_LAUNCHER_TOOLS_PROCESS_TASKKILL_WIN32_H

#include <windows.h>

namespace launcher {

// Runs "taskkill /T /F /PID <id>" from the system folder, by its full path (by bare name the
// launcher's own folder and the current folder would be searched first), hidden and with no
// handles inherited, and waits up to 10 s for it. Does nothing when the system folder is unknown.
void TaskkillTree(DWORD process_id);

}  // namespace launcher

#endif
