// The product's release API, GitHub's, and the release key it was built with, both fixed.
#include "launcher/update/built_in_release_key.h"
#include "launcher/update/launcher_release_api.h"

namespace launcher {

ReleaseApi LauncherReleaseApi() { return GitHubReleaseApi(); }

std::string LauncherReleaseKey() { return std::string(BuiltInReleaseKey()); }

StatusWatchFn LauncherStatusWatch() { return {}; }

}  // namespace launcher
