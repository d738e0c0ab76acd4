// The digests the launcher accepts the game and the title update by: the release's own in
// Orvane.exe (launcher/app/digests), the fixtures' in the launcher the GUI tests drive.
#ifndef ORVANE_LAUNCHER_APP_LAUNCHER_DIGESTS_WIN32_H
#define ORVANE_LAUNCHER_APP_LAUNCHER_DIGESTS_WIN32_H

#include "launcher/content/expected_digests.h"

namespace launcher {

ExpectedDigests LauncherDigests();

}  // namespace launcher

#endif
