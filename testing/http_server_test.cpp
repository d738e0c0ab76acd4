// The server's own additions, seen through the launcher's download. The server answers on its own
// threads, hence "Concurrent".
#include "testing/http_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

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
  std::size_t progress_calls = 0;
};

Fetched Fetch(const std::string& url, const std::filesystem::path& dest,
              std::atomic<std::uint64_t>* received = nullptr) {
  Fetched fetched;
  const launcher::ProgressFn progress = [&](std::uint64_t done, std::uint64_t) {
    ++fetched.progress_calls;
    if (received != nullptr) *received = done;
  };
  fetched.ok = launcher::DownloadFile(url, dest, progress, {}, fetched.error);
  return fetched;
}

TEST(HttpServerConcurrent, ServesFilesFromDiskWholeOrThrottled) {
  constexpr std::size_t kSize = 700 * 1024 + 3;
  constexpr std::size_t kPiece = 64 * 1024;
  const TempDir dir;
  HttpServer server;
  const std::string bytes = FileBytes(kSize);
  WriteFile(dir / "tool.zip", bytes);
  server.Serve("/tools/tool.zip", dir / "tool.zip");
  ServedFile slow(dir / "tool.zip");
  slow.bytes_per_interval = kPiece;
  slow.interval = std::chrono::milliseconds(5);
  server.Serve("/tools/slow.zip", slow);

  const Fetched whole = Fetch(server.Url("/tools/tool.zip"), dir / "whole");
  ASSERT_TRUE(whole.ok) << whole.error;
  EXPECT_TRUE(ReadFile(dir / "whole") == bytes);
  // A throttled body cannot arrive in fewer reads than it has pieces.
  const Fetched throttled = Fetch(server.Url("/tools/slow.zip"), dir / "slow");
  ASSERT_TRUE(throttled.ok) << throttled.error;
  EXPECT_TRUE(ReadFile(dir / "slow") == bytes);
  EXPECT_GE(throttled.progress_calls, kSize / kPiece + 1);

  server.Serve("/tools/gone.zip", dir / "no-such-file");
  const Fetched gone = Fetch(server.Url("/tools/gone.zip"), dir / "gone");
  EXPECT_FALSE(gone.ok);
  EXPECT_EQ(gone.error, "Download failed (HTTP 404): " + server.Url("/tools/gone.zip"));
}

TEST(HttpServerConcurrent, HoldsAFileUntilReleased) {
  constexpr std::size_t kSize = 500 * 1000;
  constexpr std::uint64_t kHoldAfter = 123456;
  const TempDir dir;
  HttpServer server;
  const std::string bytes = FileBytes(kSize);
  WriteFile(dir / "tool.zip", bytes);
  ServedFile held(dir / "tool.zip");
  held.hold_after = kHoldAfter;
  server.Serve("/held.zip", held);

  std::atomic<std::uint64_t> received{0};
  Fetched fetched;
  std::thread download([&] { fetched = Fetch(server.Url("/held.zip"), dir / "out", &received); });
  const bool was_held = server.WaitUntilHeld("/held.zip", std::chrono::seconds(10));
  // What was sent before the hold arrives; nothing after it does.
  for (int wait = 0; wait < 500 && received < kHoldAfter; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const std::uint64_t received_while_held = received;
  server.Release("/held.zip");
  download.join();
  EXPECT_TRUE(was_held);
  EXPECT_EQ(received_while_held, kHoldAfter);
  ASSERT_TRUE(fetched.ok) << fetched.error;
  EXPECT_TRUE(ReadFile(dir / "out") == bytes);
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
