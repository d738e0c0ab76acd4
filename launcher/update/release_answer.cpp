/*
 * Turns an HTTP status and a JSON body into a ReleaseInfo. The status is judged first and then the
 * tag, and either can end in a failure message; notes and package are optional and leave their
 * fields empty when absent. The package is found in two walks over the "assets" array, the first
 * by prefix and suffix, the second by the exact name plus ".sig". Once a tag has been read, a body
 * that is cut short gives empty strings and 0 for what is lacking, not a failure.
 */
#include "launcher/update/release_answer.h"

#include <functional>
#include <optional>
#include <utility>

#include "launcher/update/json_scan.h"
#include "launcher/update/release_api.h"

namespace launcher {
namespace {

constexpr std::string_view kPackagePrefix = "Orvane";
constexpr std::string_view kPackageSuffix = ".zip";
// Longer than the suffix, so the subtraction in IsPackageName cannot wrap below zero and make
// substr throw. The shortest name that passes both comparisons is "Orvane.zip", with 10
// characters.
constexpr std::size_t kPackageNameMinimum = 7;
constexpr char kSignatureSuffix[] = ".sig";
constexpr std::string_view kDigestPrefix = "sha256:";
constexpr std::size_t kDigestLength = 64;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The string whose opening quote is at `at`; empty when there is none or it is not a string.
std::string StringAt(std::string_view json, std::optional<std::size_t> at) {
  std::string value;
  // Clearing keeps whatever a failed read left in the value from reaching the caller.
  if (!at || !ReadJsonString(json, *at, value)) value.clear();
  return value;
}

// The string value of `key` anywhere in the text.
std::string StringValue(std::string_view json, std::string_view key) {
  return StringAt(json, FindJsonValue(json, key, 0, json.size()));
}

// Each element of the "assets" array with its name and address (the visitor may take it), in order,
// until `visit` returns false or an asset's address is no string, which ends the search.
void ForEachAsset(std::string_view body, const std::function<bool(JsonSpan, const std::string&, std::string&)>& visit) {
  const std::optional<std::size_t> assets = FindJsonValue(body, "assets", 0, body.size());
  if (!assets) return;
  ForEachJsonElement(body, *assets, [&](JsonSpan asset) {
    std::string url;
    const std::optional<std::size_t> address = FindJsonMember(body, "browser_download_url", asset);
    // A missing address ends the walk just as a null one does, so nothing listed after it is
    // visited, neither package nor signature.
    if (!address || !ReadJsonString(body, *address, url)) return false;
    const std::string name = StringAt(body, FindJsonMember(body, "name", asset));
    return visit(asset, name, url);
  });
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
  // substr stops at the end of the text, so a listing shorter than the prefix merely compares
  // unequal. What passes in the end has 7 + 64 = 71 characters.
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
  PackageAsset package;
  std::string package_name;
  ForEachAsset(body, [&](JsonSpan asset, const std::string& name, std::string& url) {
    if (!IsPackageName(name)) return true;
    // Needed for the second walk, and also the mark that a package was found, since a matching
    // name is never empty.
    package_name = name;
    package.url = std::move(url);
    const std::optional<std::size_t> size = FindJsonMember(body, "size", asset);
    package.size = size ? ReadJsonUnsigned(body, *size) : 0;
    package.sha256 = PackageDigest(StringAt(body, FindJsonMember(body, "digest", asset)));
    return false;
  });
  if (package_name.empty()) return package;
  const std::string signature_name = package_name + kSignatureSuffix;
  // This walk starts again at the first element because the signature may be listed before the
  // package.
  ForEachAsset(body, [&](JsonSpan, const std::string& name, std::string& url) {
    if (name != signature_name) return true;
    package.sig_url = std::move(url);
    return false;
  });
  return package;
}

ReleaseInfo ReleaseFromAnswer(unsigned long status, std::string_view body) {
  if (status == 403 || status == 429) return Failure("GitHub is limiting update checks right now; try again later.");
  if (status == 404) return Failure("No Orvane release is published yet.");
  if (status != 200) return Failure("GitHub answered HTTP " + std::to_string(status) + ".");
  const std::string tag = StringValue(body, "tag_name");
  if (tag.empty()) return Failure("GitHub's answer had no release version.");
  std::size_t first_digit = 0;
  while (first_digit < tag.size() && !IsDigit(tag[first_digit])) ++first_digit;
  // "v1.2.0" stops at index 1 and gives version "1.2.0", "release-2" stops at 8 and gives "2";
  // "latest" runs to its end and fails. The page address below keeps the whole tag.
  if (first_digit == tag.size()) return Failure("Unexpected release tag \"" + tag + "\".");
  ReleaseInfo info;
  info.outcome = 1;
  info.version = tag.substr(first_digit);
  info.page = ReleasePageAddress(tag);
  info.notes = StringValue(body, "body");
  // A release without a package is still outcome 1; the empty asset_url is what tells the caller.
  const PackageAsset asset = FindPackageAsset(body);
  info.asset_url = asset.url;
  info.asset_sha256 = asset.sha256;
  info.asset_size = asset.size;
  info.asset_sig_url = asset.sig_url;
  return info;
}

}  // namespace launcher
