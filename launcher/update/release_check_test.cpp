/*
 * Runs the whole release check against a local HTTP server, from the request that is sent to the
 * ReleaseInfo that comes back. The fixture serves a made-up release at the latest-release path,
 * and each test varies the body, the status or the way the connection behaves. A table covers
 * answers that arrive whole; further tests cover bodies that are too long, cut off or stalled, and
 * servers that cannot be reached. The last test needs no server and checks only how base addresses
 * are parsed and put together again.
 */
#include "launcher/update/release_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "testing/http_server.h"
#include "testing/release_json.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::FakeAsset;
using testing_support::FakeRelease;
using testing_support::HttpServer;
using testing_support::ReleaseJson;
using testing_support::ServedFile;
using testing_support::ServeRelease;
using testing_support::TempDir;

// The same digest as listed and as the check returns it. It mixes digits and letters so that the
// change to uppercase shows, and its 7 + 64 = 71 characters let cases below cut it at 70 or drop
// the first 7.
constexpr char kLowerDigest[] = "sha256:00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
constexpr char kUpperDigest[] = "00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF";
// One second for each limit bounds the tests whose server stalls or stays silent, which would
// otherwise wait for the default limits.
constexpr ReleaseCheckTimeouts kShortTimeouts{std::chrono::milliseconds(1000), std::chrono::milliseconds(1000),
                                              std::chrono::milliseconds(1000), std::chrono::milliseconds(1000)};

// The address is derived from the name, so an expected address also tells which asset was taken.
// Passing nullopt as the digest makes an asset that lists none.
FakeAsset Package(const std::string& name = "Orvane-1.2.0.zip", std::optional<std::string> digest = kLowerDigest) {
  return {name, "https://downloads.example/" + name, 123456789, std::move(digest)};
}

class ReleaseCheck : public ::testing::Test {
 protected:
  ReleaseApi Api(const std::string& prefix = "") const {
    // An address that does not parse falls back to a ReleaseApi with an empty host instead of
    // reading an empty optional.
    return ParseReleaseApi(server_.Url(prefix)).value_or(ReleaseApi{});
  }
  // Serves the body at the same path on each call, so one test can go through many answers in
  // turn.
  ReleaseInfo Answer(const std::string& body, int status = 200) {
    ServeRelease(server_, temp_.path(), body, status);
    return CheckLatestRelease("Orvane-launcher/test", Api());
  }
  // A release with the package, answered in the way `change` makes of a plain answer.
  ReleaseInfo AnswerChanged(const std::function<void(ServedFile&, const std::string& body)>& change,
                            const ReleaseCheckTimeouts& timeouts = ReleaseCheckTimeouts()) {
    FakeRelease release;
    release.assets = {Package()};
    const std::string body = ReleaseJson(release);
    // This is a local copy of the plain answer, so what `change` does to it takes effect only
    // through the second Serve below. The body is passed along so that `change` can work out
    // offsets in it.
    ServedFile served = ServeRelease(server_, temp_.path(), body);
    change(served, body);
    server_.Serve(testing_support::kLatestReleasePath, served);
    return CheckLatestRelease("Orvane-launcher/test", Api(), timeouts);
  }

  // Members are destroyed in reverse order, so the server is gone before the directory whose path
  // ServeRelease was given.
  TempDir temp_;
  HttpServer server_;
};

TEST_F(ReleaseCheck, ReadsTheReleaseBelowTheApiPrefixWithGitHubsHeaders) {
  FakeRelease release;
  release.notes = "Line one\r\nLine \"two\" \xE2\x9C\x93";
  // "Source.zip" has the right suffix but not the prefix and must be passed over; its own size and
  // digest would show if a field were taken from it.
  release.assets = {{"Source.zip", "https://downloads.example/src", 10, "sha256:" + std::string(64, '1')}, Package()};
  ServeRelease(server_, temp_.path(), ReleaseJson(release), 200, "/mirror/api");

  // The release is served below "/mirror/api" while the base ends in "/", so the request matches
  // only if the trailing slash is dropped.
  const ReleaseInfo info = CheckLatestRelease("Orvane-launcher/1.1.0", Api("/mirror/api/"));

  EXPECT_EQ(info.outcome, 1) << info.message;
  EXPECT_EQ(info.message, "");
  EXPECT_EQ(info.version, "1.2.0");
  EXPECT_EQ(info.page, "https://github.com/Velmaran/Orvane/releases/tag/v1.2.0");
  // The line break comes back as "\n" although the release has "\r\n"; the escaped quotes and the
  // multi-byte character come back as they were.
  EXPECT_EQ(info.notes, "Line one\nLine \"two\" \xE2\x9C\x93");
  EXPECT_EQ(info.asset_url, "https://downloads.example/Orvane-1.2.0.zip");
  EXPECT_EQ(info.asset_sha256, kUpperDigest);
  EXPECT_EQ(info.asset_size, 123456789u);
  const std::string request = server_.LastRequest();
  // With a start position of 0, rfind can match only at the very beginning, so this checks the
  // request line itself. The header checks below include the line breaks on both sides, so that a
  // longer value does not pass.
  EXPECT_EQ(request.rfind("GET /mirror/api/repos/Velmaran/Orvane/releases/latest HTTP/1.1\r\n", 0), 0u) << request;
  EXPECT_NE(request.find("\r\nUser-Agent: Orvane-launcher/1.1.0\r\n"), std::string::npos) << request;
  EXPECT_NE(request.find("\r\nAccept: application/vnd.github+json\r\n"), std::string::npos) << request;
  EXPECT_NE(request.find("\r\nX-GitHub-Api-Version: 2022-11-28\r\n"), std::string::npos) << request;
}

// Only the status, the tag and the package's address can be told apart by outcome and message
// here: a bad status or tag gives outcome 0, while an absent package, size or digest leaves
// outcome 1 with that field empty or 0.
TEST_F(ReleaseCheck, AnswersGiveTheirReleaseOrTheirMessage) {
  struct Case {
    const char* what;
    int status;
    std::string body;
    int outcome;
    std::string message;
    std::string version;
    std::string asset_url;
    std::string asset_sha256;
    std::uint64_t asset_size;
  };
  const auto body_of = [](const std::string& tag, std::vector<FakeAsset> assets) {
    FakeRelease fake_release;
    fake_release.tag = tag;
    fake_release.assets = std::move(assets);
    return ReleaseJson(fake_release);
  };
  // A complete release, also sent with 403, 429 and 500 to show that the status decides before the
  // body is looked at.
  const std::string valid = body_of("v1.2.0", {Package()});
  const std::string url = "https://downloads.example/Orvane-1.2.0.zip";
  // Rows about names miss the package by one trait each: "Orvan.zip" has 9 characters and passes
  // the length minimum but not the prefix, and "orvane-1.2.0.zip" differs only in case. The
  // "sha512:" row carries 64 valid hexadecimal characters, so the prefix alone must refuse it; the
  // short row keeps 70 - 7 = 63.
  const Case cases[] = {
      {"a tag with words before the number", 200, body_of("release-2", {}), 1, "", "2", "", "", 0},
      {"a tag without a number", 200, body_of("latest", {Package()}), 0, "Unexpected release tag \"latest\".", "", "",
       "", 0},
      {"an empty tag", 200, body_of("", {Package()}), 0, "GitHub's answer had no release version.", "", "", "", 0},
      {"no tag at all", 200, R"({"assets": []})", 0, "GitHub's answer had no release version.", "", "", "", 0},
      {"no asset named like the package", 200,
       body_of("v1.2.0", {Package("Orvane-1.2.0.tar.gz"), Package("Source.zip"), Package("orvane-1.2.0.zip"),
                          Package("Orvan.zip")}),
       1, "", "1.2.0", "", "", 0},
      {"the first package of several, with its own fields", 200,
       body_of("v1.2.0", {{"notes.txt", "https://downloads.example/notes", 5, kLowerDigest},
                          {"Orvane-1.2.0.zip", url, 77, std::nullopt},
                          {"Orvane-extra.zip", "https://downloads.example/extra", 88, kLowerDigest}}),
       1, "", "1.2.0", url, "", 77},
      {"a package without size", 200, body_of("v1.2.0", {{"Orvane-1.2.0.zip", url, std::nullopt, kLowerDigest}}), 1, "",
       "1.2.0", url, kUpperDigest, 0},
      {"an uppercase digest", 200,
       body_of("v1.2.0", {Package("Orvane-1.2.0.zip", std::string("sha256:") + kUpperDigest)}), 1, "", "1.2.0", url,
       kUpperDigest, 123456789},
      {"a digest one character short", 200,
       body_of("v1.2.0", {Package("Orvane-1.2.0.zip", std::string(kLowerDigest).substr(0, 70))}), 1, "", "1.2.0", url,
       "", 123456789},
      {"another algorithm", 200,
       body_of("v1.2.0", {Package("Orvane-1.2.0.zip", "sha512:" + std::string(kLowerDigest).substr(7))}), 1, "",
       "1.2.0", url, "", 123456789},
      {"a digest without its prefix", 200,
       body_of("v1.2.0", {Package("Orvane-1.2.0.zip", std::string(kLowerDigest).substr(7))}), 1, "", "1.2.0", url, "",
       123456789},
      {"a digest that is no hexadecimal", 200,
       body_of("v1.2.0", {Package("Orvane-1.2.0.zip", "sha256:" + std::string(64, 'g'))}), 1, "", "1.2.0", url, "",
       123456789},
      {"403 with a release", 403, valid, 0, "GitHub is limiting update checks right now; try again later.", "", "", "",
       0},
      {"429 with a release", 429, valid, 0, "GitHub is limiting update checks right now; try again later.", "", "", "",
       0},
      {"404", 404, R"({"message": "Not Found"})", 0, "No Orvane release is published yet.", "", "", "", 0},
      {"500", 500, valid, 0, "GitHub answered HTTP 500.", "", "", "", 0},
  };
  for (const Case& c : cases) {
    // Names the row in a failure's output, since the expectations below are shared by all rows.
    SCOPED_TRACE(c.what);
    const ReleaseInfo info = Answer(c.body, c.status);
    EXPECT_EQ(info.outcome, c.outcome);
    EXPECT_EQ(info.message, c.message);
    EXPECT_EQ(info.version, c.version);
    EXPECT_EQ(info.asset_url, c.asset_url);
    EXPECT_EQ(info.asset_sha256, c.asset_sha256);
    EXPECT_EQ(info.asset_size, c.asset_size);
  }
}

// The body is read until it is past 8 MiB; the rest is never read, and what was read is used.
TEST_F(ReleaseCheck, ABodyPastEightMebibytesIsReadAsFarAsItGoes) {
  // Reading stops after the piece of at most 16 KiB that takes the body past 8 MiB.
  const std::string padding((8u << 20) + (64u << 10), 'x');
  // The padding is 64 KiB longer than the limit, more than one piece of reading, so reading always
  // stops inside it. The package is still expected, which relies on ReleaseJson writing the assets
  // before the notes.
  FakeRelease notes_too_long;
  notes_too_long.assets = {Package()};
  notes_too_long.notes = padding;
  const ReleaseInfo cut_notes = Answer(ReleaseJson(notes_too_long));
  EXPECT_EQ(cut_notes.outcome, 1) << cut_notes.message;
  EXPECT_EQ(cut_notes.asset_url, "https://downloads.example/Orvane-1.2.0.zip");
  EXPECT_TRUE(cut_notes.notes.empty()) << cut_notes.notes.size();  // its closing quote was never read

  FakeRelease package_too_late;
  // Here the padding is the first asset's digest, which pushes the package beyond the point where
  // reading stops. The tag was read before that, so the result is a release without a package.
  package_too_late.assets = {{"padding.bin", "https://downloads.example/padding", 1, padding}, Package()};
  const ReleaseInfo no_package = Answer(ReleaseJson(package_too_late));
  EXPECT_EQ(no_package.outcome, 1) << no_package.message;
  EXPECT_EQ(no_package.version, "1.2.0");
  EXPECT_EQ(no_package.asset_url, "");
}

TEST_F(ReleaseCheck, ABodyThatBreaksOffIsReadAsFarAsItCame) {
  // The first match lies in the package's name or its address, whichever is written first, so the
  // body ends before either is whole. The tag has already come, which is enough for outcome 1.
  const ReleaseInfo info = AnswerChanged(
      [](ServedFile& served, const std::string& body) { served.close_after = body.find("Orvane-1.2.0.zip"); });

  EXPECT_EQ(info.outcome, 1) << info.message;
  EXPECT_EQ(info.version, "1.2.0");
  EXPECT_EQ(info.asset_url, "");
}

TEST_F(ReleaseCheck, AnAnswerThatStallsIsAnInterruptedConnection) {
  // Unlike a connection that closes early, whose partial body is still used, one that stalls until
  // the time limit is a failure with a message.
  const ReleaseInfo info =
      AnswerChanged([](ServedFile& served, const std::string&) { served.hold_after = 100; }, kShortTimeouts);
  EXPECT_EQ(info.message, "The connection to GitHub was interrupted.");
}

TEST_F(ReleaseCheck, AServerThatNeverAnswersOrIsNotThereWasNotReached) {
  // Followed to a server that takes the request and never answers it.
  server_.Redirect(testing_support::kLatestReleasePath, server_.Url("/silent"));
  // The redirect itself is answered, yet the message is the one for a server that was not reached,
  // because no answer came from the address it leads to.
  EXPECT_EQ(CheckLatestRelease("Orvane-launcher/test", Api(), kShortTimeouts).message,
            "Could not reach GitHub (no internet connection?).");

  // Declared outside the block so that the address outlives its server: the server is created only
  // to obtain a real port and is destroyed at the closing brace, before the check runs.
  ReleaseApi gone;
  {
    HttpServer closed;
    gone = ParseReleaseApi(closed.Url("")).value_or(ReleaseApi{});
  }
  EXPECT_EQ(CheckLatestRelease("Orvane-launcher/test", gone, kShortTimeouts).message,
            "Could not reach GitHub (no internet connection?).");
}

TEST(ParseReleaseApi, TakesSchemeHostPortAndLeadingPath) {
  struct Case {
    const char* base;
    bool ok;
    bool secure;
    const char* host;
    int port;
    const char* prefix;
  };
  const Case cases[] = {
      {"https://api.github.com", true, true, "api.github.com", 443, ""},
      {"http://127.0.0.1:8080", true, false, "127.0.0.1", 8080, ""},
      {"http://mirror.local/github/api/", true, false, "mirror.local", 80, "/github/api"},
      {"https://h:1/", true, true, "h", 1, ""},
      {"ftp://h", false, false, "", 0, ""},
      {"http://", false, false, "", 0, ""},
      {"http://:80", false, false, "", 0, ""},
      {"http://h:0", false, false, "", 0, ""},
      {"http://h:65536", false, false, "", 0, ""},
      {"http://h:x", false, false, "", 0, ""},
      {"http://user@h", false, false, "", 0, ""},
      {"http://h/?q", false, false, "", 0, ""},
      {"http://h/#f", false, false, "", 0, ""},
      {"h:80", false, false, "", 0, ""},
  };
  for (const Case& c : cases) {
    const std::optional<ReleaseApi> api = ParseReleaseApi(c.base);
    ASSERT_EQ(api.has_value(), c.ok) << c.base;
    // A refused base has no fields to compare, so the other columns of its row are not read.
    if (!api) continue;
    EXPECT_EQ(api->secure, c.secure) << c.base;
    EXPECT_EQ(api->host, c.host) << c.base;
    EXPECT_EQ(api->port, c.port) << c.base;
    EXPECT_EQ(api->path_prefix, c.prefix) << c.base;
  }
  // Port 81 is written out because it is not the default for plain HTTP, while 443 is left out for
  // HTTPS.
  EXPECT_EQ(LatestReleaseUrl(*ParseReleaseApi("http://h:81/p")), "http://h:81/p/repos/Velmaran/Orvane/releases/latest");
  EXPECT_EQ(LatestReleaseUrl(GitHubReleaseApi()), "https://api.github.com/repos/Velmaran/Orvane/releases/latest");
}

}  // namespace
}  // namespace launcher
