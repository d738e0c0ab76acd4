// DownloadFile against `curl -o` for the same body from the same loopback server, in the same run.
// Prints the speed ratio (ours / curl); the goal is at least 0.9.
//   bench_download [MiB]      body size, default 1024
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "launcher/tools/download.h"
#include "testing/http_server.h"
#include "testing/temp_dir.h"

namespace {

constexpr int kRounds = 3;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The size matches and a few bytes across the file are what the server sent.
bool LooksWhole(const std::filesystem::path& file, std::uint64_t size) {
  std::error_code error;
  if (std::filesystem::file_size(file, error) != size || error) return false;
  std::ifstream in(file, std::ios::binary);
  for (std::uint64_t at = 0; at < size; at += size / 7 + 1) {
    in.seekg(static_cast<std::streamoff>(at));
    if (in.get() != static_cast<int>(at % 251)) return false;
  }
  return true;
}

double TimeCurl(const std::string& url, const std::filesystem::path& out, std::uint64_t size) {
  const std::string command = "curl -s -o '" + out.string() + "' '" + url + "'";
  const Clock::time_point start = Clock::now();
  const int status = std::system(command.c_str());
  const double seconds = SecondsSince(start);
  if (status != 0 || !LooksWhole(out, size)) {
    std::fprintf(stderr, "curl failed (status %d)\n", status);
    std::exit(1);
  }
  return seconds;
}

double TimeOurs(const std::string& url, const std::filesystem::path& out, std::uint64_t size) {
  std::string error;
  const Clock::time_point start = Clock::now();
  const bool ok = launcher::DownloadFile(
      url, out, [](std::uint64_t, std::uint64_t) {}, {}, error);
  const double seconds = SecondsSince(start);
  if (!ok || !LooksWhole(out, size)) {
    std::fprintf(stderr, "DownloadFile failed: %s\n", error.c_str());
    std::exit(1);
  }
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t mib = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1024;
  const std::uint64_t size = mib << 20;
  testing_support::HttpServer server;
  testing_support::TempDir dir;
  const std::string url = server.Url("/file/" + std::to_string(size));
  const std::filesystem::path out = dir / "body.bin";

  // Best of a few alternating rounds, so that neither side gets the warm page cache alone.
  double curl_best = 1e30, ours_best = 1e30;
  for (int round = 0; round < kRounds; ++round) {
    curl_best = std::min(curl_best, TimeCurl(url, out, size));
    std::filesystem::remove(out);
    ours_best = std::min(ours_best, TimeOurs(url, out, size));
    std::filesystem::remove(out);
  }
  const double megabytes = static_cast<double>(size) / 1e6;
  std::printf("body: %llu MiB, best of %d rounds\n", static_cast<unsigned long long>(mib), kRounds);
  std::printf("curl -o:       %.3f s  %.0f MB/s\n", curl_best, megabytes / curl_best);
  std::printf("DownloadFile:  %.3f s  %.0f MB/s\n", ours_best, megabytes / ours_best);
  std::printf("ratio DownloadFile/curl speed: %.2f (goal >= 0.90)\n", curl_best / ours_best);
  return 0;
}
