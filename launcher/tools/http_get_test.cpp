// The HTTP client's answers against the loopback server's ranges, validators and statuses, seen
// as the receiver sees them. The server answers on its own threads, hence "Concurrent".
#include "launcher/tools/http_get.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "testing/http_server.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::HttpBody;
using testing_support::ServedFile;

// Accepts everything, so a request never ends as Stopped on its account. It counts the heads as
// well as keeping the last one, which lets a test notice a redirect's head being passed on.
class Collector final : public HttpReceiver {
 public:
  bool Head(const HttpHead& head) override {
    heads_++;
    head_ = head;
    return true;
  }
  bool Body(const char* bytes, std::size_t count) override {
    body_.append(bytes, count);
    return true;
  }
  int heads_ = 0;
  HttpHead head_;
  std::string body_;
};

TEST(HttpGetConcurrent, RangesValidatorsAndStatusesAsTheReceiverSeesThem) {
  testing_support::HttpServer server;
  testing_support::TempDir dir;
  testing_support::WriteFile(dir / "file", HttpBody(1000));
  const struct {
    const char* name;
    // Changes the served file before it is handed to the server; an empty function leaves the
    // defaults with the "v1" etag.
    std::function<void(ServedFile&)> serve;
    std::optional<std::uint64_t> range_from;
    std::string if_range;
    HttpFailure failure;
    unsigned long status;
    std::string content_range;
    // The offsets count from zero: in a file of 1000 bytes, 600 leaves the 400 bytes 600-999, and
    // 1000 is already past the last one, hence the 416.
    std::string body;
  } cases[] = {
      {"the rest", {}, 600, "\"v1\"", HttpFailure::None, 206, "bytes 600-999/1000", HttpBody(1000).substr(600)},
      {"another validator", {}, 600, "\"v0\"", HttpFailure::None, 200, "", HttpBody(1000)},
      {"ranges ignored", [](ServedFile& s) { s.ranges = false; }, 600, "\"v1\"", HttpFailure::None, 200, "",
       HttpBody(1000)},
      {"from the end on", {}, 1000, "", HttpFailure::None, 416, "bytes */1000", ""},
      {"a 206 nobody asked for", [](ServedFile& s) { s.status = 206; }, std::nullopt, "", HttpFailure::Unasked, 206, "",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ServedFile served(dir / "file");
    served.etag = "\"v1\"";
    if (c.serve) c.serve(served);
    server.Serve("/file", served);
    HttpRequest request;
    // Asked through a redirect, so every case also shows that the range and its validator reach
    // the second hop and that the redirect's own answer stays hidden from the receiver.
    request.url = server.Url("/redirect/file");
    request.range_from = c.range_from;
    request.if_range = c.if_range;
    Collector collector;
    const HttpResult result = HttpGet(request, collector, {}, HttpOptions());
    EXPECT_EQ(result.failure, c.failure);
    // Read from the result, not the collector: an unasked 206 fills the result's head but is
    // refused before the receiver is told.
    EXPECT_EQ(result.head.status, c.status);
    EXPECT_EQ(result.head.content_range, c.content_range);
    // Compared inside EXPECT_TRUE so that a mismatch prints the length, not up to a thousand bytes
    // of body.
    EXPECT_TRUE(collector.body_ == c.body) << collector.body_.size();
    if (c.failure == HttpFailure::None) {
      EXPECT_EQ(collector.heads_, 1);
      EXPECT_EQ(collector.head_.etag, "\"v1\"");
      EXPECT_EQ(collector.head_.final_url, server.Url("/file"));
      EXPECT_EQ(collector.head_.content_length, c.body.size());
    } else {
      EXPECT_EQ(collector.heads_, 0);
    }
  }
}

// The release check's cap: reading ends, as an ordinary end, after the piece that passes it.
TEST(HttpGetConcurrent, ABodyCapEndsTheReadAfterThePieceThatPassesIt) {
  testing_support::HttpServer server;
  HttpRequest request;
  request.url = server.Url("/file/100000");
  request.read_piece = 4096;
  request.body_cap = 10000;
  Collector collector;
  const HttpResult result = HttpGet(request, collector, {}, HttpOptions());
  EXPECT_EQ(result.failure, HttpFailure::None);
  // The piece that crosses the cap is still delivered, so the body ends above 10000 but by no more
  // than one piece. With full pieces of 4096 the totals run 4096, 8192, 12288, and reading stops
  // there.
  EXPECT_GT(collector.body_.size(), 10000u);
  EXPECT_LE(collector.body_.size(), 10000u + 4096u);
  EXPECT_TRUE(collector.body_ == HttpBody(collector.body_.size()));
}

}  // namespace
}  // namespace launcher
