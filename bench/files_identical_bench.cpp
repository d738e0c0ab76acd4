// FilesIdentical against `cmp` on the same two identical files, taking turns, in one run.
// Usage: bench_files_identical [MiB per file, default 1024]. Prints the speed ratio (cmp's time
// divided by ours; 1.0 is as fast as cmp).
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "bench/bench_support.h"
#include "launcher/platform/wide_path.h"
#include "launcher/steps/file_compare.h"
#include "testing/xdvdfs_writer.h"

namespace {

constexpr int kRounds = 5;

void WritePattern(const std::filesystem::path& file, std::uint64_t mib) {
  std::ofstream out(file, std::ios::binary);
  std::string chunk(1 << 20, '\0');
  for (std::uint64_t block = 0; block < mib; ++block) {
    for (std::size_t i = 0; i < chunk.size(); ++i) {
      chunk[i] = static_cast<char>(testing_support::PatternByte((block << 20) + i));
    }
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
  }
}

std::wstring Quoted(const std::filesystem::path& path) { return L"\"" + launcher::PathToWide(path) + L"\""; }

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t mib = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1024;
  bench::ScratchFolder scratch("orvane-bench-files-identical");
  const std::filesystem::path a = scratch.path() / "a.bin";
  const std::filesystem::path b = scratch.path() / "b.bin";
  WritePattern(a, mib);
  WritePattern(b, mib);
  const std::wstring cmp = L"\"/usr/bin/cmp\" " + Quoted(a) + L" " + Quoted(b);
  // Both files in the page cache before the first timed round.
  if (!bench::RunsCleanly(cmp) || !launcher::FilesIdentical(a, b)) {
    std::fprintf(stderr, "the two files do not compare equal\n");
    return 1;
  }
  const bench::PairedSeconds best = bench::InterleavedBest(
      kRounds, [&] { return bench::RunsCleanly(cmp); }, [&] { return launcher::FilesIdentical(a, b); });
  const double size = static_cast<double>(mib);
  std::printf("cmp:            %.3f s (%.0f MiB/s)\n", best.baseline, size / best.baseline);
  std::printf("FilesIdentical: %.3f s (%.0f MiB/s)  ratio %.2f (goal >= 0.90)\n", best.ours, size / best.ours,
              best.baseline / best.ours);
  return 0;
}
