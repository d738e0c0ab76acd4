// Sha256File against `openssl dgst -sha256` on the same file, in one run.
// Usage: bench_sha256 [MiB, default 2048]. Prints the throughput ratio (openssl's time divided by
// ours; 1.0 is as fast as openssl) after checking that both give the same digest.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "bench/bench_support.h"
#include "launcher/tools/sha256.h"
#include "testing/xdvdfs_writer.h"

namespace {

constexpr int kRounds = 3;

std::string OpensslDigest(const std::filesystem::path& file) {
  const std::string command = "openssl dgst -sha256 -r '" + file.string() + "'";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "";
  char line[256] = {};
  const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
  pclose(pipe);
  std::string digest = read ? std::string(line).substr(0, 64) : "";
  for (char& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return digest;
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t mib = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 2048;
  bench::ScratchFolder scratch("orvane-bench-sha256");
  const std::filesystem::path file = scratch.path() / "input.bin";
  {
    std::ofstream out(file, std::ios::binary);
    std::string chunk(1 << 20, '\0');
    for (std::uint64_t block = 0; block < mib; ++block) {
      for (std::size_t i = 0; i < chunk.size(); ++i) {
        chunk[i] = static_cast<char>(testing_support::PatternByte((block << 20) + i));
      }
      out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    }
  }
  std::string ours, theirs;
  const double openssl = bench::BestSeconds(
      kRounds, [] {}, [&] { return !(theirs = OpensslDigest(file)).empty(); });
  const double sha256 = bench::BestSeconds(
      kRounds, [] {}, [&] { return !(ours = launcher::Sha256File(file, {})).empty(); });
  if (ours != theirs) {
    std::fprintf(stderr, "digests differ: %s vs %s\n", ours.c_str(), theirs.c_str());
    return 1;
  }
  const double size = static_cast<double>(mib);
  std::printf("openssl dgst -sha256: %.3f s (%.0f MiB/s)\n", openssl, size / openssl);
  std::printf("Sha256File:           %.3f s (%.0f MiB/s)  ratio %.2f (goal >= 0.95)\n", sha256, size / sha256,
              openssl / sha256);
  return 0;
}
