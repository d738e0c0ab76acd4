/*
 * Accepts every name without looking at it, even an empty one.
 */
#include "launcher/platform/file_name_rules.h"

namespace launcher {

bool PlatformCanStoreName(std::string_view) { return true; }

}  // namespace launcher
