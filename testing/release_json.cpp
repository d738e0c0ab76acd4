/*
 * Writes the JSON of a release from a FakeRelease and puts it on the test server. ReleaseJson
 * builds the text by plain concatenation, with Asset for each entry of the list, Person for the
 * nested accounts and JsonString for the escaping. ServeRelease takes a finished body, which need
 * not come from ReleaseJson, so a test can serve broken text too.
 */
#include "testing/release_json.h"

#include <atomic>
#include <cstdio>

#include "testing/temp_dir.h"

namespace testing_support {
namespace {

// A string literal escaped as GitHub writes them: the short escapes where JSON has one (so a CR LF
// in the notes arrives as \r\n), \u00XX for other control bytes, everything else as it is.
std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative, pass
        // as below 0x20 and be escaped as a control byte.
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof(escape), "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
          out += escape;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::string Person(const std::string& login) {
  return "{\"login\": " + JsonString(login) + ", \"id\": 4471, \"type\": \"User\", \"site_admin\": false}";
}

// Two pieces trade places with the order. Live gives url, id, name, label, uploader and so on,
// with the download address last; Documented puts the address straight after url and the uploader
// last. Each piece is written exactly once in either order.
std::string Asset(const FakeAsset& asset, std::size_t index, AssetKeyOrder order) {
  const std::string address = "\"browser_download_url\": " + JsonString(asset.url);
  const std::string uploader = "\"uploader\": " + Person("release-bot");
  // The API's own "url" comes before the download address, so a reader that takes the first
  // address it meets gets the wrong one.
  std::string json = "{\"url\": \"https://api.example/assets/" + std::to_string(index) + "\", ";
  if (order == AssetKeyOrder::Documented) json += address + ", ";
  json += "\"id\": " + std::to_string(9000 + index) + ", \"name\": " + JsonString(asset.name) + ", \"label\": \"\"";
  if (order == AssetKeyOrder::Live) json += ", " + uploader;
  json += ", \"content_type\": \"application/zip\", \"state\": \"uploaded\"";
  if (asset.size) json += ", \"size\": " + std::to_string(*asset.size);
  if (asset.digest) json += ", \"digest\": " + JsonString(*asset.digest);
  json += ", \"download_count\": 12, \"created_at\": \"2025-01-01T00:00:00Z\", ";
  // The last key carries no comma after it; the text before it has already written the separator.
  json += order == AssetKeyOrder::Live ? address : uploader;
  return json + "}";
}

}  // namespace

std::string ReleaseJson(const FakeRelease& release) {
  std::string json =
      "{\n  \"url\": \"https://api.example/releases/1\",\n  \"html_url\": \"https://example/x\",\n"
      "  \"id\": 1,\n  \"author\": " +
      Person("maintainer") + ",\n  \"tag_name\": " + JsonString(release.tag) +
      ",\n  \"target_commitish\": \"main\",\n  \"name\": \"Orvane " + release.tag +
      "\",\n  \"draft\": false,\n  \"prerelease\": false,\n  \"assets\": [";
  // The comma goes before each asset but the first, so an empty list gives a valid empty array.
  for (std::size_t i = 0; i < release.assets.size(); ++i) {
    json += (i == 0 ? "\n    " : ",\n    ") + Asset(release.assets[i], i, release.order);
  }
  json +=
      "\n  ],\n  \"tarball_url\": \"https://api.example/tarball\",\n  \"body\": " + JsonString(release.notes) + "\n}\n";
  return json;
}

std::string ListedDigest(const std::string& uppercase_sha256) {
  std::string listed = "sha256:";
  // Only A to F are changed, so "AB12" becomes "sha256:ab12"; digits and letters already in lower
  // case pass through.
  for (const char c : uppercase_sha256) listed += (c >= 'A' && c <= 'F') ? static_cast<char>(c - 'A' + 'a') : c;
  return listed;
}

ServedFile ServeRelease(HttpServer& server, const std::filesystem::path& folder, const std::string& body, int status,
                        const std::string& prefix) {
  // The count is shared by all calls in the process, so a second release served from the same
  // folder gets its own file and leaves the first answer's file as it was.
  static std::atomic<int> written{0};
  const std::filesystem::path file = folder / ("release-" + std::to_string(++written) + ".json");
  WriteFile(file, body);
  ServedFile served(file);
  served.status = status;
  server.Serve(prefix + kLatestReleasePath, served);
  return served;
}

}  // namespace testing_support
