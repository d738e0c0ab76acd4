// DownloadFile against `curl -o`, each fetching the same file from disk through the same loopback
// server. curl runs as its own process, as a user would run it; the rounds alternate between the
// two (and which goes first), so that neither gets a warm cache or a quiet machine alone.
// Prints the speed ratio (ours / curl) beside its goal of at least 0.9.
//   bench_download [MiB]      file size, default 1024
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "launcher/platform/aligned_buffer.h"
#include "launcher/tools/download.h"
#include "testing/http_server.h"
#include "testing/temp_dir.h"

extern char** environ;

namespace {

constexpr int kRounds = 5;
constexpr double kGoal = 0.9;
constexpr std::size_t kWriteChunk = 1 << 20;
constexpr std::size_t kSampleBytes = 4096;
constexpr int kSamples = 64;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Bytes that differ from chunk to chunk, so that a misplaced chunk shows in the check below.
void WriteSource(const std::filesystem::path& file, std::uint64_t size) {
  launcher::AlignedBuffer chunk(kWriteChunk);
  std::ofstream out(file, std::ios::binary);
  for (std::uint64_t written = 0, index = 0; written < size; ++index) {
    for (std::size_t i = 0; i < chunk.size(); ++i) chunk.data()[i] = static_cast<char>((i * 31 + index * 7) % 253);
    const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), size - written));
    out.write(chunk.data(), static_cast<std::streamsize>(piece));
    written += piece;
  }
}

std::string Sample(std::ifstream& in, std::uint64_t at) {
  std::string bytes(kSampleBytes, '\0');
  in.seekg(static_cast<std::streamoff>(at));
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

// The size matches and samples spread over the file (the last bytes among them) are the source's.
bool SameFile(const std::filesystem::path& copy, const std::filesystem::path& source, std::uint64_t size) {
  std::error_code error;
  if (std::filesystem::file_size(copy, error) != size || error) return false;
  std::ifstream a(copy, std::ios::binary), b(source, std::ios::binary);
  for (int i = 0; i <= kSamples; ++i) {
    const std::uint64_t at = i == kSamples ? size - std::min<std::uint64_t>(size, kSampleBytes) : size / kSamples * i;
    if (Sample(a, at) != Sample(b, at)) return false;
  }
  return true;
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "bench_download: %s\n", what.c_str());
  std::exit(1);
}

double TimeCurl(const std::string& url, const std::filesystem::path& out) {
  std::vector<std::string> words = {"curl", "-s", "-o", out.string(), url};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const Clock::time_point start = Clock::now();
  pid_t pid = -1;
  if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0) Fail("could not start curl");
  int status = 0;
  waitpid(pid, &status, 0);
  const double seconds = SecondsSince(start);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("curl failed");
  return seconds;
}

double TimeOurs(const std::string& url, const std::filesystem::path& out) {
  std::string error;
  const Clock::time_point start = Clock::now();
  const bool ok = launcher::DownloadFile(
      url, out, [](std::uint64_t, std::uint64_t) {}, {}, error);
  const double seconds = SecondsSince(start);
  if (!ok) Fail("DownloadFile failed: " + error);
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t mib = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1024;
  const std::uint64_t size = mib << 20;
  const testing_support::TempDir dir;
  const std::filesystem::path source = dir / "tool.zip";
  const std::filesystem::path out = dir / "downloaded.zip";
  WriteSource(source, size);
  testing_support::HttpServer server;
  server.Serve("/tool.zip", source);
  const std::string url = server.Url("/tool.zip");

  double curl_best = 1e30, ours_best = 1e30;
  for (int round = 0; round < kRounds; ++round) {
    for (int turn = 0; turn < 2; ++turn) {
      const bool curl_now = (turn == 0) == (round % 2 == 0);
      const double seconds = curl_now ? TimeCurl(url, out) : TimeOurs(url, out);
      if (!SameFile(out, source, size)) Fail(std::string(curl_now ? "curl" : "DownloadFile") + " wrote another file");
      std::filesystem::remove(out);
      double& best = curl_now ? curl_best : ours_best;
      best = std::min(best, seconds);
      std::printf("  round %d %-12s %.3f s\n", round + 1, curl_now ? "curl -o" : "DownloadFile", seconds);
    }
  }
  const double megabytes = static_cast<double>(size) / 1e6;
  std::printf("file: %llu MiB from disk over loopback, best of %d interleaved rounds\n",
              static_cast<unsigned long long>(mib), kRounds);
  std::printf("curl -o:       %.3f s  %.0f MB/s\n", curl_best, megabytes / curl_best);
  std::printf("DownloadFile:  %.3f s  %.0f MB/s\n", ours_best, megabytes / ours_best);
  std::printf("ratio DownloadFile/curl speed: %.2f (goal >= %.2f)\n", curl_best / ours_best, kGoal);
  return 0;
}
