/*
 * Returns a value-initialized ExpectedDigests, so that type's own defaults apply.
 */
#include "launcher/app/launcher_digests_win32.h"

namespace launcher {

ExpectedDigests LauncherDigests() { return ExpectedDigests{}; }

}  // namespace launcher
