// The server's own additions, seen through the launcher's download and through requests made by
// hand. The server answers on its own threads, hence "Concurrent".
#include "testing/http_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "launcher/tools/download.h"
#include "testing/temp_dir.h"

namespace testing_support {
namespace {

// Not the pattern of HttpBody, so that a fixed path answering by mistake shows.
std::string FileBytes(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 4096) % 256);
  return bytes;
}

struct Fetched {
  bool ok = false;
  std::string error;
};

Fetched Fetch(const std::string& url, const std::filesystem::path& dest) {
  Fetched fetched;
  fetched.ok = launcher::DownloadFile(
      url, dest, [](std::uint64_t, std::uint64_t) {}, {}, fetched.error);
  return fetched;
}

// A request made by hand, so that what arrives is what the server sent, however a download stack
// would buffer it.
class RawRequest {
 public:
  RawRequest(const HttpServer& server, const std::string& path) : socket_(ConnectToLoopback(server.port())) {
    const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const std::atomic<bool> never{false};
    sent_ = socket_.valid() && SendAll(socket_, request.data(), request.size(), never);
  }
  bool sent() const { return sent_; }
  // Reads until the body holds `body_bytes`, the server closes, or nothing comes for `idle_ms`.
  const std::string& ReadBody(std::size_t body_bytes, int idle_ms) {
    char buffer[64 * 1024];
    while (Body().size() < body_bytes) {
      const long got = ReceiveSome(socket_, buffer, sizeof(buffer), idle_ms);
      if (got <= 0) break;
      response_.append(buffer, static_cast<std::size_t>(got));
      body_ = Body();
    }
    return body_;
  }

 private:
  std::string Body() const {
    const std::size_t end = response_.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : response_.substr(end + 4);
  }

  Socket socket_;
  bool sent_ = false;
  std::string response_;
  std::string body_;
};

TEST(HttpServerConcurrent, ServesFilesFromDiskWholeOrThrottled) {
  constexpr std::size_t kSize = 700 * 1024 + 3;
  const TempDir dir;
  HttpServer server;
  const std::string bytes = FileBytes(kSize);
  WriteFile(dir / "tool.zip", bytes);
  server.Serve("/tools/tool.zip", dir / "tool.zip");
  ServedFile slow(dir / "tool.zip");
  slow.bytes_per_interval = 64 * 1024;
  slow.interval = std::chrono::milliseconds(5);
  server.Serve("/tools/slow.zip", slow);
  for (const char* path : {"/tools/tool.zip", "/tools/slow.zip"}) {
    SCOPED_TRACE(path);
    const Fetched fetched = Fetch(server.Url(path), dir / "out");
    ASSERT_TRUE(fetched.ok) << fetched.error;
    EXPECT_TRUE(ReadFile(dir / "out") == bytes);
  }

  server.Serve("/tools/gone.zip", dir / "no-such-file");
  const Fetched gone = Fetch(server.Url("/tools/gone.zip"), dir / "gone");
  EXPECT_FALSE(gone.ok);
  EXPECT_EQ(gone.error, "Download failed (HTTP 404): " + server.Url("/tools/gone.zip"));
}

TEST(HttpServerConcurrent, HoldsAFileUntilReleased) {
  constexpr std::size_t kSize = 500 * 1000;
  constexpr std::size_t kHoldAfter = 123456;
  const TempDir dir;
  HttpServer server;
  const std::string bytes = FileBytes(kSize);
  WriteFile(dir / "tool.zip", bytes);
  ServedFile held(dir / "tool.zip");
  held.hold_after = kHoldAfter;
  server.Serve("/held.zip", held);

  RawRequest request(server, "/held.zip");
  ASSERT_TRUE(request.sent());
  EXPECT_EQ(request.ReadBody(kHoldAfter, 5000).size(), kHoldAfter);
  EXPECT_TRUE(server.WaitUntilHeld("/held.zip", std::chrono::seconds(5)));
  EXPECT_EQ(request.ReadBody(kSize, 300).size(), kHoldAfter);  // nothing more while held
  server.Release("/held.zip");
  EXPECT_TRUE(request.ReadBody(kSize, 5000) == bytes);
}

TEST(HttpServerConcurrent, RedirectsToAnotherServer) {
  const TempDir dir;
  HttpServer first, second;
  first.Redirect("/elsewhere", second.Url("/file/4000"));
  const Fetched fetched = Fetch(first.Url("/elsewhere"), dir / "out");
  ASSERT_TRUE(fetched.ok) << fetched.error;
  EXPECT_TRUE(ReadFile(dir / "out") == HttpBody(4000));
  EXPECT_NE(second.LastRequest().find("GET /file/4000 "), std::string::npos);
}

}  // namespace
}  // namespace testing_support
