// The release check: asks for the latest launcher release and reads what the launcher needs of it.
#ifndef ORVANE_LAUNCHER_UPDATE_RELEASE_CHECK_H
#define ORVANE_LAUNCHER_UPDATE_RELEASE_CHECK_H

#include <string>

#include "launcher/update/release_api.h"
#include "launcher/update/release_fetch.h"
#include "launcher/update/release_info.h"

namespace launcher {

// user_agent: UTF-8; the updater passes "Orvane-launcher/" and LauncherVersion. Every failure is
// outcome 0 with its message; nothing is retried.
ReleaseInfo CheckLatestRelease(const std::string& user_agent, const ReleaseApi& api = GitHubReleaseApi(),
                               const ReleaseCheckTimeouts& timeouts = ReleaseCheckTimeouts());

}  // namespace launcher

#endif
