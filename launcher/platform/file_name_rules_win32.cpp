/*
 * Applies the portable Windows rules as the platform's own.
 */
#include "launcher/platform/file_name_rules.h"

namespace launcher {

bool PlatformCanStoreName(std::string_view name) { return WindowsCanStoreName(name); }

}  // namespace launcher
