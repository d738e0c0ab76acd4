#include "launcher/update/built_in_release_key.h"

// Set for this file alone from the CMake cache (ORVANE_RELEASE_PUBLIC_KEY).
#ifndef ORVANE_RELEASE_PUBLIC_KEY
#define ORVANE_RELEASE_PUBLIC_KEY ""
#endif

namespace launcher {

std::string_view BuiltInReleaseKey() { return ORVANE_RELEASE_PUBLIC_KEY; }

}  // namespace launcher
