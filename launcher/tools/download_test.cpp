// Each test talks to a loopback server that answers on its own threads, hence "Concurrent".
#include "launcher/tools/download.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "launcher/platform/utf8.h"
#include "testing/http_server.h"
#include "testing/socket.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::HttpBody;
using testing_support::ReadFile;
using testing_support::WriteFile;

// Runs DownloadFile against a loopback server and checks what a caller can observe: the result and
// error text, the files left on disk, and the progress reports. Every test goes through Fetch,
// which downloads into dest_ and leaves its traces in error_ and calls_ for the assertions.
// Neither is cleared between fetches, so in a test that loops calls_ accumulates, and error_ holds
// the last text written.
class DownloadConcurrent : public testing::Test {
 protected:
  // Runs a download into dest_ and records every progress call.
  bool Fetch(const std::string& url, const CancelFn& cancel = {}, const DownloadOptions& options = {}) {
    const ProgressFn progress = [this](std::uint64_t done, std::uint64_t total) { calls_.emplace_back(done, total); };
    return DownloadFile(url, dest_, progress, cancel, error_, options);
  }
  std::filesystem::path Part() const { return std::filesystem::path(dest_) += ".part"; }
  bool PartLeft() const { return std::filesystem::exists(Part()); }

  testing_support::HttpServer server_;
  testing_support::TempDir dir_;
  std::filesystem::path dest_ = dir_ / "sub" / "folder" / "tool.zip";
  // A success must leave this text in place, which shows that DownloadFile writes the error only
  // when it fails.
  std::string error_ = "untouched";
  std::vector<std::pair<std::uint64_t, std::uint64_t>> calls_;
};

TEST_F(DownloadConcurrent, ReplacesTheDestinationWithTheWholeBody) {
  // That is 3,145,745 bytes: the Windows code reads at most 1 MiB at a time, so it needs at least
  // four reads and reports progress more than once.
  constexpr std::uint64_t kSize = 3 * 1024 * 1024 + 17;  // several reads
  WriteFile(dest_, "an older file");
  ASSERT_TRUE(Fetch(server_.Url("/file/" + std::to_string(kSize)))) << error_;
  EXPECT_EQ(error_, "untouched");
  EXPECT_TRUE(ReadFile(dest_) == HttpBody(kSize));
  EXPECT_FALSE(PartLeft());
  ASSERT_FALSE(calls_.empty());
  EXPECT_EQ(calls_.back(), std::make_pair(kSize, kSize));
  // Strictly greater, so a second call with an unchanged count, such as one made at the end of the
  // body, fails the test.
  for (std::size_t i = 1; i < calls_.size(); ++i) EXPECT_GT(calls_[i].first, calls_[i - 1].first);
  EXPECT_NE(server_.LastRequest().find("\r\nUser-Agent: Orvane-launcher/1.0\r\n"), std::string::npos);
}

// What an earlier, broken attempt left is replaced, not appended to or written into.
TEST_F(DownloadConcurrent, StartsAfreshOverAnEarlierPartFile) {
  // Longer than the new body, so that either mistake shows: appending would give 6000 bytes, and
  // writing without truncating would leave 4000 old ones after the first 1000.
  WriteFile(Part(), std::string(5000, 'x'));
  ASSERT_TRUE(Fetch(server_.Url("/file/1000"))) << error_;
  EXPECT_TRUE(ReadFile(dest_) == HttpBody(1000));
  EXPECT_FALSE(PartLeft());
}

TEST_F(DownloadConcurrent, FollowsRedirects) {
  ASSERT_TRUE(Fetch(server_.Url("/redirect/file/1000"))) << error_;
  EXPECT_TRUE(ReadFile(dest_) == HttpBody(1000));
}

TEST_F(DownloadConcurrent, BodyWithoutLengthIsTakenAsItComes) {
  ASSERT_TRUE(Fetch(server_.Url("/nolength/300000"))) << error_;
  EXPECT_TRUE(ReadFile(dest_) == HttpBody(300000));
  ASSERT_FALSE(calls_.empty());
  // A total of 0 stands for an unknown size, so progress code must not divide by it or take it for
  // an empty file.
  for (const auto& call : calls_) EXPECT_EQ(call.second, 0u);
}

TEST_F(DownloadConcurrent, RefusedStatusLeavesNothing) {
  for (const int status : {404, 403, 429}) {
    const std::string url = server_.Url("/status/" + std::to_string(status));
    EXPECT_FALSE(Fetch(url));
    EXPECT_EQ(error_, "Download failed (HTTP " + std::to_string(status) + "): " + url);
    EXPECT_FALSE(std::filesystem::exists(dest_));
    EXPECT_FALSE(PartLeft());
  }
}

TEST_F(DownloadConcurrent, ShortBodyIsIncomplete) {
  WriteFile(dest_, "kept");
  const std::string url = server_.Url("/short/200000");
  EXPECT_FALSE(Fetch(url));
  EXPECT_EQ(error_, "Download incomplete: " + url);
  EXPECT_FALSE(PartLeft());
  EXPECT_EQ(ReadFile(dest_), "kept");
}

TEST_F(DownloadConcurrent, CancelKeepsTheExistingDestination) {
  WriteFile(dest_, "kept");
  // False until the first progress call, so the part file already exists when the cancel is
  // noticed, and its absence afterwards shows that it was removed.
  const CancelFn cancel = [this] { return !calls_.empty(); };  // once the body is flowing
  EXPECT_FALSE(Fetch(server_.Url("/slow/100000000"), cancel));
  EXPECT_EQ(error_, "Cancelled.");
  EXPECT_FALSE(PartLeft());
  EXPECT_EQ(ReadFile(dest_), "kept");
}

TEST_F(DownloadConcurrent, UnwritableDestinationIsNotSaved) {
  WriteFile(dir_ / "a-file", "x");
  // No part file can be created here, yet the error names dest_, the path the caller knows.
  dest_ = dir_ / "a-file" / "tool.zip";  // its parent is a file
  EXPECT_FALSE(Fetch(server_.Url("/file/1000")));
  EXPECT_EQ(error_, "Could not save " + PathToUtf8(dest_));
  EXPECT_EQ(ReadFile(dir_ / "a-file"), "x");
}

TEST_F(DownloadConcurrent, NoServerIsNoConnection) {
  // Gets a port number that was free a moment ago: the socket closes at the end of the inner
  // block, before Fetch connects.
  std::uint16_t port = 0;
  { const testing_support::Socket closed_again = testing_support::ListenOnLoopback(port); }
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/file/10";
  EXPECT_FALSE(Fetch(url));
  EXPECT_EQ(error_, "Download failed (no connection?): " + url);
  EXPECT_FALSE(std::filesystem::exists(dest_));
}

// A server that stops answering ends the download after the time-outs, with the text for how far
// it got; the defaults are the Windows stack's, tests take a second.
TEST_F(DownloadConcurrent, DeadServersEndAfterTheTimeOuts) {
  DownloadOptions options;
  options.connect_timeout = options.send_timeout = options.receive_timeout = std::chrono::seconds(1);
  const testing_support::UnansweredPort unanswered = testing_support::ListenWithFullQueue();
  const std::string no_connect = "http://127.0.0.1:" + std::to_string(unanswered.port) + "/file/10";
  // The text depends on whether the response headers came: a time-out before them reads as no
  // connection, one after them as an interruption, even if no body byte arrived.
  const struct {
    std::string url;
    std::string message;
  } cases[] = {
      {no_connect, "Download failed (no connection?): "},
      {server_.Url("/silent"), "Download failed (no connection?): "},
      {server_.Url("/stall/100000/0"), "Download interrupted: "},
      {server_.Url("/stall/100000/30000"), "Download interrupted: "},
  };
  WriteFile(dest_, "kept");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_FALSE(Fetch(c.url, {}, options));
    EXPECT_EQ(error_, c.message + c.url);
    EXPECT_FALSE(PartLeft());
    EXPECT_EQ(ReadFile(dest_), "kept");
  }
}

TEST_F(DownloadConcurrent, BadAddresses) {
  // The last address is not valid UTF-8; the others have a scheme other than http, no scheme, or
  // no host.
  const std::vector<std::string> urls = {
      "ftp://example.invalid/file", "http://", "just words", "http:///", "http:///x", "http:/x",
      "http://127.0.0.1/\xff"};
  for (const std::string& url : urls) {
    EXPECT_FALSE(Fetch(url));
    EXPECT_EQ(error_, "Bad download address: " + url);
  }
  EXPECT_TRUE(calls_.empty());
}

}  // namespace
}  // namespace launcher
