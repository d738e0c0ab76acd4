#include "launcher/platform/system_folder.h"

namespace launcher {

std::filesystem::path SystemFolder() { return "/usr/bin"; }

}  // namespace launcher
