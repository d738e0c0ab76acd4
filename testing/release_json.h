// Latest-release answers as GitHub's REST API writes them, for the release check and self-update
// tests: the fields in GitHub's order, with the author and uploader objects nested where GitHub
// has them, so the scanner meets the keys it must skip as well as the ones it reads. An asset's
// keys come in either of the two orders GitHub is seen to use.
#ifndef ORVANE_TESTING_RELEASE_JSON_H
#define ORVANE_TESTING_RELEASE_JSON_H

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "testing/http_server.h"

namespace testing_support {

struct FakeAsset {
  std::string name;
  std::string url;                    // browser_download_url
  std::optional<std::uint64_t> size;  // left out when none
  std::optional<std::string> digest;  // as listed ("sha256:..."); left out when none
};

// The order of an asset's keys. The live service writes "browser_download_url" last; the example
// in GitHub's documentation has it second, before "name", and the uploader last.
enum class AssetKeyOrder { Live, Documented };

struct FakeRelease {
  AssetKeyOrder order = AssetKeyOrder::Live;
  std::string tag = "v1.2.0";
  std::string notes = "What is new.";  // the body, escaped for JSON here
  std::vector<FakeAsset> assets;
};

std::string ReleaseJson(const FakeRelease& release);

// The digest as GitHub lists it: "sha256:" and the lowercase hexadecimal text.
std::string ListedDigest(const std::string& uppercase_sha256);

// The path the release check asks for below an API base address.
inline constexpr char kLatestReleasePath[] = "/repos/Velmaran/Orvane/releases/latest";

// Serves `body` with `status` at kLatestReleasePath (after `prefix`) from a file it writes into
// `folder`. Returns the answer, for a test that changes it (breaking off, holding back) and serves
// it again.
ServedFile ServeRelease(HttpServer& server, const std::filesystem::path& folder, const std::string& body,
                        int status = 200, const std::string& prefix = "");

}  // namespace testing_support

#endif
