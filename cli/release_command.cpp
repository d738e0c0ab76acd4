// orvane-cli release check [--api BASE]: the launcher's own release check, printed as one JSON
// object for scripts and bug reports: the ReleaseInfo fields under their names, and "newer" when
// the release is newer than this launcher. --api replaces the scheme, host, port and leading path
// of GitHub's API address (the request goes to BASE/repos/Velmaran/Orvane/releases/latest); the
// launcher itself always asks GitHub. The release key's commands (keygen, sign, verify) are in
// release_signing_command.cpp.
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
         ",\"asset_size\":" + std::to_string(release.asset_size) +
         ",\"asset_sig_url\":" + JsonString(release.asset_sig_url) + ",\"newer\":" + (newer ? "true" : "false") + "}";
}

int RunReleaseCheck(const Arguments& args) {
  if (args.size() != 0 && args.size() != 2) return UsageError();
  std::optional<launcher::ReleaseApi> api = launcher::GitHubReleaseApi();
  if (args.size() == 2) {
    if (args[0] != "--api") return UsageError();
    api = launcher::ParseReleaseApi(args[1]);
    if (!api) {
      std::fprintf(stderr,
                   "orvane-cli release check: --api takes http:// or https://, a host, an optional port and "
                   "path, not %s\n",
                   args[1].c_str());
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

}  // namespace

int RunRelease(const Arguments& args) {
  if (args.empty()) return UsageError();
  const Arguments rest(args.begin() + 1, args.end());
  if (args[0] == "check") return RunReleaseCheck(rest);
  if (args[0] == "keygen") return RunReleaseKeygen(rest);
  if (args[0] == "sign") return RunReleaseSign(rest);
  if (args[0] == "verify") return RunReleaseVerify(rest);
  return UsageError();
}

}  // namespace cli
