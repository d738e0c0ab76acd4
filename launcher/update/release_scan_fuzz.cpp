// The release check's scanner on arbitrary answers: FindJsonValue, ReadJsonString, the walk over
// the assets' objects and their members, the asset search and the reading of a whole 200 answer.
// Whatever the bytes, positions stay inside the text, an element ends where its value ends, and a
// release read from them has the shape the updater and the screens rely on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/update/json_scan.h"
#include "launcher/update/release_answer.h"
#include "testing/fuzz_seeds.h"
#include "testing/release_json.h"

namespace {

using testing_support::FakeRelease;

std::vector<std::string> Seeds() {
  const std::string digest = "sha256:" + std::string(64, 'c');
  FakeRelease full;
  full.notes = "Line\r\n\"quoted\" \\ tab\t \xE2\x9C\x93";
  full.assets = {{"Source.zip", "https://d/src", 3, digest}, {"Orvane-1.2.0.zip", "https://d/o", 4096, digest}};
  FakeRelease bare;
  bare.tag = "release-2";
  FakeRelease documented = full;
  documented.order = testing_support::AssetKeyOrder::Documented;
  std::vector<std::string> seeds = {testing_support::ReleaseJson(full), testing_support::ReleaseJson(bare),
                                    testing_support::ReleaseJson(documented)};
  seeds.push_back(seeds[0].substr(0, seeds[0].size() / 2));  // cut in the middle of the assets
  seeds.push_back(R"({"tag_name": "v1\ud83d\ude00", "body": "\ud800 \u00e9 \/ \q", "assets": [)"
                  R"({"name": "Orvane.zip", "size": 18446744073709551616, "browser_download_url": "u"}]})");
  seeds.push_back(R"({"tag_name" "x", "tag_name": "latest", "assets": {"browser_download_url": 7}})");
  return seeds;
}

bool IsUpperHex(const std::string& text) {
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

void CheckScanner(std::string_view json) {
  for (const char* key : {"tag_name", "name", "browser_download_url", ""}) {
    const std::optional<std::size_t> at = launcher::FindJsonValue(json, key, 0, json.size());
    if (at && *at > json.size()) __builtin_trap();
  }
  std::string out;
  std::size_t strings = 0;
  for (std::size_t at = json.find('"'); at != std::string_view::npos && strings < 64; at = json.find('"', at + 1)) {
    ++strings;
    const std::optional<std::size_t> end = launcher::ReadJsonString(json, at, out);
    if (end && (*end <= at + 1 || *end > json.size() || json[*end - 1] != '"')) __builtin_trap();
  }
}

// Every element of the assets array is one whole value inside the text, an object from its brace
// to the brace that closes it, and its members' values start inside it.
void CheckAssetWalk(std::string_view json) {
  const std::optional<std::size_t> assets = launcher::FindJsonValue(json, "assets", 0, json.size());
  if (!assets) return;
  std::size_t previous_end = *assets;
  launcher::ForEachJsonElement(json, *assets, [&](launcher::JsonSpan element) {
    if (element.begin <= previous_end || element.end <= element.begin || element.end > json.size()) __builtin_trap();
    if (launcher::JsonValueEnd(json, element.begin) != element.end) __builtin_trap();
    if (json[element.begin] == '{' && json[element.end - 1] != '}') __builtin_trap();
    for (const char* key : {"name", "browser_download_url", "size", "digest"}) {
      const std::optional<std::size_t> member = launcher::FindJsonMember(json, key, element);
      if (member && (*member <= element.begin || *member >= element.end)) __builtin_trap();
    }
    previous_end = element.end;
    return true;
  });
}

void CheckRelease(std::string_view body) {
  const launcher::ReleaseInfo info = launcher::ReleaseFromAnswer(200, body);
  if (info.outcome == 0 && (info.message.empty() || !info.version.empty())) __builtin_trap();
  if (info.outcome == 1) {
    if (!info.message.empty() || info.version.empty() || info.version[0] < '0' || info.version[0] > '9') {
      __builtin_trap();
    }
  }
  if (!info.asset_sha256.empty() && (info.asset_sha256.size() != 64 || !IsUpperHex(info.asset_sha256))) {
    __builtin_trap();
  }
  const launcher::PackageAsset asset = launcher::FindPackageAsset(body);
  if (info.outcome == 1 &&
      (asset.url != info.asset_url || asset.sha256 != info.asset_sha256 || asset.size != info.asset_size)) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  testing_support::HandleSeedRequest(*argc, *argv, Seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  CheckScanner(json);
  CheckAssetWalk(json);
  CheckRelease(json);
  return 0;
}
