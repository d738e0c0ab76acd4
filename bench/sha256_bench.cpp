// Hashing: `orvane-cli hash FILE` against `openssl dgst -sha256 FILE`, whole processes taking
// turns on the same file (in the page cache), each run's digest checked. Goal: at least as fast.
//   bench_sha256 [--size BYTES (default 2G; --quick 256M)]
#include <algorithm>
#include <cctype>

#include "bench/bench_options.h"
#include "bench/digests.h"
#include "bench/goals.h"
#include "bench/paired_runs.h"
#include "bench/pattern_file.h"
#include "bench/scratch_folder.h"
#include "launcher/settings/folders.h"
#include "testing/temp_dir.h"

namespace {

std::string Lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::BenchOptions options = bench::ParseOptions(argc, argv, {"size"}, " [--size BYTES]");
  const std::uint64_t size = options.Size("size", options.quick ? 256ull << 20 : 2ull << 30);
  const bench::ScratchFolder scratch("sha256");
  const std::filesystem::path file = scratch / "input.bin";
  bench::PrintTitle("sha256: hash of one file", bench::ShowSize(size) + ", in the page cache");
  bench::WritePatternFile(file, size);
  const std::string expected = bench::DigestFile(file);
  // Both print the digest first on their line, in either case.
  const auto digest_shown = [&expected](const std::vector<std::filesystem::path>& outputs) -> std::string {
    const std::string text = Lowercase(testing_support::ReadFile(outputs.back()));
    return text.rfind(expected, 0) == 0 ? "" : "printed another digest: " + text.substr(0, 80);
  };
  const std::filesystem::path cli = launcher::ExeFolder().parent_path() / "orvane-cli";
  const std::vector<bench::Side> sides = {
      {"orvane-cli hash", {{{cli.string(), "hash", file.string()}}}, {}, digest_shown},
      {"openssl dgst -sha256", {{{"openssl", "dgst", "-sha256", "-r", file.string()}}}, {}, digest_shown},
  };
  const std::vector<bench::SideTimes> times = bench::RunRounds(sides, options.pairs, scratch / "logs");
  bench::PrintMedians(sides, times);
  bench::RatioRow("orvane-cli hash / openssl dgst -sha256", bench::PairedRatios(times[0], times[1]), 1.0,
                  "<= 1.00 (as fast)");
  return bench::GoalsExitCode();
}
