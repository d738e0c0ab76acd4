#include "launcher/update/release_answer.h"

#include <optional>

#include "launcher/update/json_scan.h"
#include "launcher/update/release_api.h"

namespace launcher {
namespace {

constexpr std::string_view kPackagePrefix = "Orvane";
constexpr std::string_view kPackageSuffix = ".zip";
constexpr std::size_t kPackageNameMinimum = 7;
constexpr std::string_view kDigestPrefix = "sha256:";
constexpr std::size_t kDigestLength = 64;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The string value of `key` between from and to; empty when it is missing or not a string.
std::string StringValue(std::string_view json, std::string_view key, std::size_t from, std::size_t to) {
  std::string value;
  const std::optional<std::size_t> at = FindJsonValue(json, key, from, to);
  if (!at || !ReadJsonString(json, *at, value)) value.clear();
  return value;
}

bool IsPackageName(std::string_view name) {
  return name.size() >= kPackageNameMinimum && name.substr(0, kPackagePrefix.size()) == kPackagePrefix &&
         name.substr(name.size() - kPackageSuffix.size()) == kPackageSuffix;
}

ReleaseInfo Failure(std::string message) {
  ReleaseInfo info;
  info.message = std::move(message);
  return info;
}

}  // namespace

std::string PackageDigest(std::string_view listed) {
  if (listed.substr(0, kDigestPrefix.size()) != kDigestPrefix) return {};
  listed.remove_prefix(kDigestPrefix.size());
  if (listed.size() != kDigestLength) return {};
  std::string digest;
  for (const char c : listed) {
    if (!IsHex(c)) return {};
    digest += Upper(c);
  }
  return digest;
}

PackageAsset FindPackageAsset(std::string_view body) {
  PackageAsset asset;
  const std::optional<std::size_t> assets = FindJsonValue(body, "assets", 0, body.size());
  if (!assets) return asset;
  std::size_t range_start = *assets;
  for (;;) {
    const std::optional<std::size_t> address = FindJsonValue(body, "browser_download_url", range_start, body.size());
    if (!address) return asset;
    std::string url;
    const std::optional<std::size_t> after = ReadJsonString(body, *address, url);
    if (!after) return asset;
    if (IsPackageName(StringValue(body, "name", range_start, *address))) {
      asset.url = url;
      const std::optional<std::size_t> size = FindJsonValue(body, "size", range_start, *address);
      asset.size = size ? ReadJsonUnsigned(body, *size) : 0;
      asset.sha256 = PackageDigest(StringValue(body, "digest", range_start, *address));
      return asset;
    }
    range_start = *after;
  }
}

ReleaseInfo ReleaseFromAnswer(unsigned long status, std::string_view body) {
  if (status == 403 || status == 429) return Failure("GitHub is limiting update checks right now; try again later.");
  if (status == 404) return Failure("No Orvane release is published yet.");
  if (status != 200) return Failure("GitHub answered HTTP " + std::to_string(status) + ".");
  const std::string tag = StringValue(body, "tag_name", 0, body.size());
  if (tag.empty()) return Failure("GitHub's answer had no release version.");
  std::size_t first_digit = 0;
  while (first_digit < tag.size() && !IsDigit(tag[first_digit])) ++first_digit;
  if (first_digit == tag.size()) return Failure("Unexpected release tag \"" + tag + "\".");
  ReleaseInfo info;
  info.outcome = 1;
  info.version = tag.substr(first_digit);
  info.page = ReleasePageAddress(tag);
  info.notes = StringValue(body, "body", 0, body.size());
  const PackageAsset asset = FindPackageAsset(body);
  info.asset_url = asset.url;
  info.asset_sha256 = asset.sha256;
  info.asset_size = asset.size;
  return info;
}

}  // namespace launcher
