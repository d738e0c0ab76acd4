#ifndef ORVANE_LAUNCHER_UPDATE_RESTART_LAUNCHER_H
#define ORVANE_LAUNCHER_UPDATE_RESTART_LAUNCHER_H

#include <string>

namespace launcher {

// Starts ExeFolder / "Orvane.exe" again with the given arguments (after a self-update). Returns
// whether the process was created.
bool RestartLauncher(const std::wstring& arguments);

}  // namespace launcher

#endif
