#include "launcher/update/release_answer.h"

#include <gtest/gtest.h>

#include "testing/release_json.h"

namespace launcher {
namespace {

using testing_support::AssetKeyOrder;
using testing_support::FakeAsset;
using testing_support::FakeRelease;

// A listed digest of one repeated hexadecimal character, and the form the check keeps of it.
std::string Listed(char c) { return "sha256:" + std::string(64, c); }
std::string Kept(char c) { return std::string(64, static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c)); }

// Every asset has its own size and digest, so a field taken from a neighbour shows.
const FakeAsset kNotes{"notes.txt", "https://d/notes", 5, Listed('1')};
const FakeAsset kPackage{"Orvane-1.2.0.zip", "https://d/package", 77, Listed('a')};
const FakeAsset kExtra{"Orvane-extra.zip", "https://d/extra", 88, Listed('3')};

std::string Body(AssetKeyOrder order, std::vector<FakeAsset> assets) {
  FakeRelease release;
  release.order = order;
  release.assets = std::move(assets);
  return testing_support::ReleaseJson(release);
}

TEST(FindPackageAsset, TakesEachFieldFromThePackagesOwnObjectInEitherKeyOrder) {
  struct Case {
    std::string what;
    std::string body;
    std::string url;
    std::string sha256;
    std::uint64_t size;
  };
  std::vector<Case> cases;
  for (const AssetKeyOrder order : {AssetKeyOrder::Live, AssetKeyOrder::Documented}) {
    const std::string in = order == AssetKeyOrder::Live ? " (live order)" : " (documented order)";
    FakeAsset undigested = kPackage;
    undigested.digest.reset();
    FakeAsset sha512 = kPackage;
    sha512.digest = "sha512:" + std::string(128, 'a');
    cases.push_back({"one asset" + in, Body(order, {kPackage}), kPackage.url, Kept('a'), 77});
    cases.push_back({"three assets" + in, Body(order, {kNotes, kPackage, kExtra}), kPackage.url, Kept('a'), 77});
    cases.push_back(
        {"no digest between two that have one" + in, Body(order, {kNotes, undigested, kExtra}), kPackage.url, "", 77});
    cases.push_back({"a sha512 digest" + in, Body(order, {kNotes, sha512, kExtra}), kPackage.url, "", 77});
    // The body breaks off in the asset after the package: what came whole is still read.
    const std::string whole = Body(order, {kPackage, kExtra});
    cases.push_back({"a body cut after the package" + in, whole.substr(0, whole.find("Orvane-extra")), kPackage.url,
                     Kept('a'), 77});
    cases.push_back({"a body cut inside the package" + in, whole.substr(0, whole.find("\"size\": 77")), "", "", 0});
  }
  // An uploader with keys of the asset's own names, before them; strings that hold braces, brackets,
  // escaped quotes and a trailing backslash, and one that looks like the start of another asset.
  cases.push_back({"nested objects and braces in strings",
                   R"({"tag_name": "v1.2.0", "assets": [)"
                   R"({"uploader": {"name": "Orvane-bot.zip", "size": 1, "digest": ")" +
                       Listed('2') +
                       R"(", "browser_download_url": "https://d/bot", "keys": [{"}": "]"}]},)"
                       R"( "label": "}\"}, {\"name\": \"Orvane-fake.zip\", \"browser_download_url\": \"x\"", )"
                       R"("name": "notes.txt", "path": "C:\\", "browser_download_url": "https://d/notes"},)"
                       R"( {"browser_download_url": "https://d/package", "label": "{[", "name": "Orvane-1.2.0.zip",)"
                       R"( "uploader": {"size": 2, "digest": ")" +
                       Listed('4') + R"("}, "size": 77, "digest": ")" + Listed('a') + R"("}]})",
                   "https://d/package", Kept('a'), 77});
  cases.push_back({"an address that is no string ends the search",
                   R"({"assets": [{"name": "a", "browser_download_url": null}, )"
                   R"({"name": "Orvane.zip", "browser_download_url": "https://d/o"}]})",
                   "", "", 0});
  cases.push_back(
      {"assets that are no array", R"({"assets": {"name": "Orvane.zip", "browser_download_url": "u"}})", "", "", 0});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PackageAsset asset = FindPackageAsset(c.body);
    EXPECT_EQ(asset.url, c.url);
    EXPECT_EQ(asset.sha256, c.sha256);
    EXPECT_EQ(asset.size, c.size);
  }
}

// The signature is the asset named as the package and ".sig", wherever it is among the assets.
TEST(FindPackageAsset, FindsThePackagesSignatureByItsName) {
  const FakeAsset signature{"Orvane-1.2.0.zip.sig", "https://d/package.sig", 129, Listed('5')};
  const FakeAsset notes_signature{"notes.txt.sig", "https://d/notes.sig", 129, Listed('6')};
  const FakeAsset extra_signature{"Orvane-extra.zip.sig", "https://d/extra.sig", 129, Listed('7')};
  const struct {
    const char* what;
    std::vector<FakeAsset> assets;
    std::string sig_url;
  } cases[] = {
      {"after the package", {kNotes, kPackage, signature}, signature.url},
      {"before the package", {signature, kNotes, kPackage}, signature.url},
      {"none", {kNotes, kPackage, kExtra}, ""},
      {"only other assets' signatures", {notes_signature, kPackage, kExtra, extra_signature}, ""},
  };
  for (const AssetKeyOrder order : {AssetKeyOrder::Live, AssetKeyOrder::Documented}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (order == AssetKeyOrder::Live ? " (live order)" : " (documented order)"));
      const PackageAsset asset = FindPackageAsset(Body(order, c.assets));
      EXPECT_EQ(asset.url, kPackage.url);
      EXPECT_EQ(asset.sha256, Kept('a'));
      EXPECT_EQ(asset.sig_url, c.sig_url);
    }
  }
}

}  // namespace
}  // namespace launcher
