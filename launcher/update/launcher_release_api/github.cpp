// The product's release API: GitHub's, fixed.
#include "launcher/update/launcher_release_api.h"

namespace launcher {

ReleaseApi LauncherReleaseApi() { return GitHubReleaseApi(); }

}  // namespace launcher
