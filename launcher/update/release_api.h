// Where the release check asks for the latest release, and the addresses it builds from a tag.
// The launcher asks GitHub's REST API; tests and `orvane-cli release check --api` give another
// base address (the loopback server over plain HTTP), which replaces the scheme, host, port and
// any leading path.
#ifndef ORVANE_LAUNCHER_UPDATE_RELEASE_API_H
#define ORVANE_LAUNCHER_UPDATE_RELEASE_API_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace launcher {

struct ReleaseApi {
  bool secure = true;        // https
  std::string host;          // a name or an IPv4 address
  std::uint16_t port = 443;  //
  std::string path_prefix;   // empty, or "/" and more without a trailing "/"
};

// The GitHub REST API on port 443.
ReleaseApi GitHubReleaseApi();

// "http://HOST[:PORT][/PATH]" or "https://...": none for anything else (another scheme, no host,
// a port that is not a number from 1 to 65535, a user name, a query or a fragment).
std::optional<ReleaseApi> ParseReleaseApi(std::string_view base);

// The path of the request: the prefix, then /repos/Velmaran/Orvane/releases/latest.
std::string LatestReleasePath(const ReleaseApi& api);

// The whole address of that request, for messages and for HTTP stacks that take one text.
std::string LatestReleaseUrl(const ReleaseApi& api);

// The release's web page on GitHub for a tag, the tag unchanged.
std::string ReleasePageAddress(std::string_view tag);

}  // namespace launcher

#endif
