#include "launcher/platform/elevated_start.h"

namespace launcher {

// No elevation here: the caller takes the path it takes when the player declines.
bool RunElevatedAndWait(const std::filesystem::path&, const std::wstring&) { return false; }

}  // namespace launcher
