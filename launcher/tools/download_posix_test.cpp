// What only the POSIX layer can be tested with here: symbolic links (Wine cannot make one, and it
// treats a link made on the Linux side as the file it points to), and a certificate trusted for
// the test's HTTPS server (the Windows build trusts only what Windows trusts). Loopback servers
// answer on their own threads, hence "Concurrent".
#include <gtest/gtest.h>

#include <string>

#include "launcher/tools/download.h"
#include "launcher/tools/resume_record.h"
#include "testing/http_server.h"
#include "testing/https_server.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::HttpBody;
using testing_support::OkResponse;
using testing_support::ReadFile;
using testing_support::RedirectResponse;
using testing_support::WriteFile;

// A link where the part file goes is replaced, whether the download succeeds or fails, and what
// it points to is never written, created or removed; a record beside it does not make a download
// continue into it.
TEST(DownloadLinksConcurrent, APartFileLinkIsReplacedNotFollowed) {
  const testing_support::HttpServer server;
  const struct {
    const char* name;
    std::string url;
    bool target_exists;
    bool succeeds;
    bool continuing = false;
  } cases[] = {
      {"link to a file", server.Url("/file/3000"), true, true},
      {"link to nothing", server.Url("/file/3000"), false, true},
      {"link to a file, refused download", server.Url("/status/404"), true, false},
      {"link to a file with a record beside it", server.Url("/file/3000"), true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const testing_support::TempDir dir;
    const std::filesystem::path dest = dir / "tool.zip";
    const std::filesystem::path part = dir / "tool.zip.part";
    const std::filesystem::path target = dir / "elsewhere" / "victim";
    if (c.target_exists) WriteFile(target, "precious");
    std::filesystem::create_symlink(target, part);
    if (c.continuing) {
      ASSERT_TRUE(WriteResumeRecord(ResumeRecordPathFor(dest), {c.url, c.url, "\"1\"", 3000}));
    }
    std::string error;
    const ProgressFn ignore = [](std::uint64_t, std::uint64_t) {};
    EXPECT_EQ(c.continuing ? DownloadFileResuming(c.url, dest, ignore, {}, {}, error)
                           : DownloadFile(c.url, dest, ignore, {}, error),
              c.succeeds)
        << error;
    EXPECT_EQ(server.LastRequest().find("Range:"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(ResumeRecordPathFor(dest)));
    if (c.succeeds) {
      EXPECT_TRUE(ReadFile(dest) == HttpBody(3000));
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(part)));
    if (c.target_exists) {
      EXPECT_TRUE(ReadFile(target) == "precious") << "the link's target was written";
    } else {
      EXPECT_FALSE(std::filesystem::exists(target));
    }
  }
}

DownloadOptions Trusting(const testing_support::HttpsServer& https) {
  DownloadOptions options;
  options.trusted_certificates = https.certificate();
  return options;
}

TEST(HttpsDownloadConcurrent, ATrustedCertificateBringsTheWholeBody) {
  constexpr std::uint64_t kSize = 3 * 1024 * 1024 + 17;  // several reads
  const testing_support::HttpsServer https;
  const testing_support::TempDir dir;
  https.Answer("trusted-" + std::to_string(kSize), OkResponse(HttpBody(kSize)));
  std::uint64_t last_done = 0, last_total = 0;
  const ProgressFn progress = [&](std::uint64_t done, std::uint64_t total) {
    last_done = done;
    last_total = total;
  };
  std::string error;
  ASSERT_TRUE(DownloadFile(https.Url("trusted-" + std::to_string(kSize)), dir / "tool.zip", progress, {}, error,
                           Trusting(https)))
      << error;
  EXPECT_TRUE(ReadFile(dir / "tool.zip") == HttpBody(kSize));
  EXPECT_EQ(last_done, kSize);
  EXPECT_EQ(last_total, kSize);
}

// A chain may climb from http to https, but no hop may come down again, however late in the chain.
TEST(HttpsDownloadConcurrent, EveryHopFromHttpsToHttpIsRefused) {
  const testing_support::HttpsServer https;
  testing_support::HttpServer http;
  const std::string tag = std::to_string(http.port());  // names of our own in the shared server folder
  https.Answer("body-" + tag, OkResponse(HttpBody(1000)));
  https.Answer("to-body-" + tag, RedirectResponse(https.Url("body-" + tag)));
  https.Answer("to-http-" + tag, RedirectResponse(http.Url("/file/1000")));
  http.Redirect("/up-and-on", https.Url("to-body-" + tag));
  http.Redirect("/up-and-down", https.Url("to-http-" + tag));
  const struct {
    const char* chain;
    std::string url;
    bool succeeds;
  } cases[] = {
      {"http, https, https", http.Url("/up-and-on"), true},
      {"https, http", https.Url("to-http-" + tag), false},
      {"http, https, http", http.Url("/up-and-down"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chain);
    const testing_support::TempDir dir;
    std::string error;
    const bool ok = DownloadFile(
        c.url, dir / "tool.zip", [](std::uint64_t, std::uint64_t) {}, {}, error, Trusting(https));
    EXPECT_EQ(ok, c.succeeds) << error;
    if (c.succeeds) {
      EXPECT_TRUE(ReadFile(dir / "tool.zip") == HttpBody(1000));
    } else {
      EXPECT_EQ(error, "Download failed (no connection?): " + c.url);
      EXPECT_FALSE(std::filesystem::exists(dir / "tool.zip"));
    }
  }
  EXPECT_EQ(http.Requests("/file/1000"), 0);
  EXPECT_EQ(http.Requests("/up-and-down"), 1);
}

}  // namespace
}  // namespace launcher
