/*
 * Splits a base address into scheme, host, port and path prefix, and joins those parts again into
 * the request's path and full address. Parsing refuses whatever it cannot represent, so the
 * builders add text without checking it again.
 */
#include "launcher/update/release_api.h"

namespace launcher {
namespace {

constexpr char kApiHost[] = "api.github.com";
constexpr char kWebPages[] = "https://github.com/";
constexpr char kRepository[] = "Velmaran/Orvane";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<std::uint16_t> ParsePort(std::string_view digits) {
  // Five digits at most keep the value at 99999 or below, so it cannot overflow before the range
  // check; "65536" gets through here and is refused there.
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  unsigned value = 0;
  for (const char c : digits) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value == 0 || value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

bool IsHostCharacter(char c) {
  // Neither "@" nor brackets are accepted, which rules out user names and bracketed IPv6
  // addresses.
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '.' || c == '_';
}

}  // namespace

ReleaseApi GitHubReleaseApi() { return ReleaseApi{true, kApiHost, 443, ""}; }

std::optional<ReleaseApi> ParseReleaseApi(std::string_view base) {
  ReleaseApi api;
  if (base.substr(0, 8) == "https://") {
    base.remove_prefix(8);
  } else if (base.substr(0, 7) == "http://") {
    api.secure = false;
    api.port = 80;
    base.remove_prefix(7);
  } else {
    return std::nullopt;
  }
  const std::size_t path = base.find('/');
  // Without a "/", path is npos and the authority is all that remains. "h:1/" splits into
  // authority "h:1" and prefix "/".
  std::string_view authority = base.substr(0, path);
  const std::string_view prefix = path == std::string_view::npos ? std::string_view() : base.substr(path);
  const std::size_t colon = authority.find(':');
  if (colon != std::string_view::npos) {
    const std::optional<std::uint16_t> port = ParsePort(authority.substr(colon + 1));
    if (!port) return std::nullopt;
    api.port = *port;
    authority = authority.substr(0, colon);
  }
  if (authority.empty()) return std::nullopt;
  for (const char c : authority) {
    if (!IsHostCharacter(c)) return std::nullopt;
  }
  for (const char c : prefix) {
    // Spaces and control characters would break the request line. The cast keeps bytes above 127
    // from comparing as negative where char is signed.
    if (c == '?' || c == '#' || c == '\\' || static_cast<unsigned char>(c) <= ' ') return std::nullopt;
  }
  api.host = std::string(authority);
  // LatestReleasePath adds its own "/", so trailing ones are dropped: "/github/api/" becomes
  // "/github/api", and "/" becomes empty.
  api.path_prefix = std::string(prefix);
  while (!api.path_prefix.empty() && api.path_prefix.back() == '/') api.path_prefix.pop_back();
  return api;
}

std::string LatestReleasePath(const ReleaseApi& api) {
  return api.path_prefix + "/repos/" + kRepository + "/releases/latest";
}

std::string LatestReleaseUrl(const ReleaseApi& api) {
  const bool default_port = api.port == (api.secure ? 443 : 80);
  return std::string(api.secure ? "https://" : "http://") + api.host +
         (default_port ? std::string() : ":" + std::to_string(api.port)) + LatestReleasePath(api);
}

std::string ReleasePageAddress(std::string_view tag) {
  return std::string(kWebPages) + kRepository + "/releases/tag/" + std::string(tag);
}

}  // namespace launcher
