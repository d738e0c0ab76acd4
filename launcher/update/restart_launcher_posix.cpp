#include "launcher/update/restart_launcher.h"

namespace launcher {

// There is no Orvane.exe to start outside Windows; the caller shows its "start it again" message.
bool RestartLauncher(const std::wstring&) { return false; }

}  // namespace launcher
