// The build's byte comparison of a file with its copy: FilesIdentical, run as a program of its own
// (orvane-bench-helper files-identical), against `cmp` of the same two identical files, taking
// turns with both files in the page cache.
//   bench_files_identical [--size BYTES (default 1G; --quick 128M)]
#include "bench/bench_options.h"
#include "bench/goals.h"
#include "bench/paired_runs.h"
#include "bench/pattern_file.h"
#include "bench/scratch_folder.h"
#include "launcher/settings/folders.h"

int main(int argc, char** argv) {
  const bench::BenchOptions options = bench::ParseOptions(argc, argv, {"size"}, " [--size BYTES]");
  const std::uint64_t size = options.Size("size", options.quick ? 128ull << 20 : 1ull << 30);
  const bench::ScratchFolder scratch("files-identical");
  const std::filesystem::path a = scratch / "a.bin";
  const std::filesystem::path b = scratch / "b.bin";
  bench::PrintTitle("files-identical: a file against its copy", "two identical files of " + bench::ShowSize(size));
  bench::WritePatternFile(a, size);
  bench::WritePatternFile(b, size);
  const std::filesystem::path helper = launcher::ExeFolder() / "orvane-bench-helper";
  // Both end with exit code 0 only when they found the files identical.
  const std::vector<bench::Side> sides = {
      {"FilesIdentical (orvane-bench-helper)", {{{helper.string(), "files-identical", a.string(), b.string()}}}},
      {"cmp", {{{"cmp", a.string(), b.string()}}}},
  };
  const std::vector<bench::SideTimes> times = bench::RunRounds(sides, options.pairs, scratch / "logs");
  bench::PrintMedians(sides, times);
  bench::RatioRow("FilesIdentical / cmp", bench::PairedRatios(times[0], times[1]), 1 / 0.9, "<= 1.11 (0.9 x as fast)");
  return bench::GoalsExitCode();
}
