// Sha256File against `openssl dgst -sha256` run as a program of its own on the same file,
// interleaved round by round, after checking that both give the same digest.
// Usage: bench_sha256 [MiB, default 2048].
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "bench/bench_support.h"
#include "launcher/tools/sha256.h"
#include "testing/xdvdfs_writer.h"

namespace {

constexpr int kRounds = 5;
constexpr double kGoal = 0.95;

// Untimed: the digest openssl gives, in our uppercase form.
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

void WritePatternFile(const std::filesystem::path& file, std::uint64_t mib) {
  std::ofstream out(file, std::ios::binary);
  std::string chunk(1 << 20, '\0');
  for (std::uint64_t block = 0; block < mib; ++block) {
    for (std::size_t i = 0; i < chunk.size(); ++i) {
      chunk[i] = static_cast<char>(testing_support::PatternByte((block << 20) + i));
    }
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t mib = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 2048;
  bench::ScratchFolder scratch("orvane-bench-sha256");
  const std::filesystem::path file = scratch.path() / "input.bin";
  WritePatternFile(file, mib);
  const std::string theirs = OpensslDigest(file);
  const std::string ours = launcher::Sha256File(file, {});
  if (ours.empty() || ours != theirs) {
    std::fprintf(stderr, "digests differ: %s vs %s\n", ours.c_str(), theirs.c_str());
    return 1;
  }
  std::vector<bench::Contender> contenders = {
      {"openssl dgst -sha256",
       {},
       [&] {
         return bench::RunProgram({"openssl", "dgst", "-sha256", file.string()});
       }},
      {"Sha256File", {}, [&] { return launcher::Sha256File(file, {}) == theirs; }},
  };
  bench::RunInterleaved(contenders, kRounds);
  std::printf("hash of a %llu MiB file (best of %d interleaved rounds)\n", static_cast<unsigned long long>(mib),
              kRounds);
  bench::PrintTimes(contenders, static_cast<double>(mib));
  bench::PrintRatio("Sha256File / openssl", contenders[0].best, contenders[1].best, kGoal);
  return 0;
}
