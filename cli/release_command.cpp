// orvane-cli release check [--api BASE]: the launcher's own release check, printed as one JSON
// object for scripts and bug reports: the ReleaseInfo fields under their names, and "newer" when
// the release is newer than this launcher. --api replaces the scheme, host, port and leading path
// of GitHub's API address (the request goes to BASE/repos/Velmaran/Orvane/releases/latest); the
// launcher itself always asks GitHub.
#include <cinttypes>
#include <cstdio>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "launcher/platform/json_text.h"
#include "launcher/update/release_check.h"
#include "launcher/update/version_compare.h"
#include "launcher/version.h"

namespace cli {
namespace {

std::string ReleaseJson(const launcher::ReleaseInfo& release, bool newer) {
  using launcher::JsonString;
  return "{\"outcome\":" + std::to_string(release.outcome) + ",\"message\":" + JsonString(release.message) +
         ",\"version\":" + JsonString(release.version) + ",\"page\":" + JsonString(release.page) +
         ",\"notes\":" + JsonString(release.notes) + ",\"asset_url\":" + JsonString(release.asset_url) +
         ",\"asset_sha256\":" + JsonString(release.asset_sha256) +
         ",\"asset_size\":" + std::to_string(release.asset_size) + ",\"newer\":" + (newer ? "true" : "false") + "}";
}

}  // namespace

int RunRelease(const Arguments& args) {
  if (args.empty() || args[0] != "check" || (args.size() != 1 && args.size() != 3)) return UsageError();
  std::optional<launcher::ReleaseApi> api = launcher::GitHubReleaseApi();
  if (args.size() == 3) {
    if (args[1] != "--api") return UsageError();
    api = launcher::ParseReleaseApi(args[2]);
    if (!api) {
      std::fprintf(stderr,
                   "orvane-cli release check: --api takes http:// or https://, a host, an optional port and "
                   "path, not %s\n",
                   args[2].c_str());
      return 2;
    }
  }
  const launcher::ReleaseInfo release =
      launcher::CheckLatestRelease(std::string("Orvane-launcher/") + launcher::LauncherVersion, *api);
  const bool newer = release.outcome == 1 && launcher::CompareVersions(release.version, launcher::LauncherVersion) > 0;
  std::printf("%s\n", ReleaseJson(release, newer).c_str());
  if (release.outcome == 0) std::fprintf(stderr, "%s\n", release.message.c_str());
  return release.outcome == 1 ? 0 : 1;
}

}  // namespace cli
