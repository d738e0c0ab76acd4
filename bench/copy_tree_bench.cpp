// CopyTreeChanged over a tree whose copy is already in place, against `diff -rq` of the same two
// trees, taking turns, in one run. Usage: bench_copy_tree [files, default 10000]. Prints the time
// ratio (ours divided by diff's; 1.0 is as fast as diff).
#include <cstdio>
#include <cstdlib>

#include "bench/bench_support.h"
#include "launcher/platform/wide_path.h"
#include "launcher/steps/copy_tree.h"
#include "testing/temp_dir.h"

namespace {

constexpr int kRounds = 5;
constexpr int kFilesPerFolder = 100;

std::wstring Quoted(const std::filesystem::path& path) { return L"\"" + launcher::PathToWide(path) + L"\""; }

// Small source-sized files of different lengths, a hundred to a folder.
void WriteTree(const std::filesystem::path& root, int files) {
  for (int i = 0; i < files; ++i) {
    const std::string folder = "folder" + std::to_string(i / kFilesPerFolder);
    const std::string text = "// file " + std::to_string(i) + "\n" + std::string(200 + (i * 37) % 3000, 'x') + "\n";
    testing_support::WriteFile(root / folder / ("file" + std::to_string(i) + ".cpp"), text);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int files = argc > 1 ? std::atoi(argv[1]) : 10000;
  bench::ScratchFolder scratch("orvane-bench-copy-tree");
  const std::filesystem::path src = scratch.path() / "src";
  const std::filesystem::path dst = scratch.path() / "dst";
  WriteTree(src, files);
  std::string error;
  if (launcher::CopyTreeChanged(src, dst, error) != files) {
    std::fprintf(stderr, "the first copy failed: %s\n", error.c_str());
    return 1;
  }
  const std::wstring diff = L"\"/usr/bin/diff\" -rq " + Quoted(src) + L" " + Quoted(dst);
  const auto unchanged = [&] { return launcher::CopyTreeChanged(src, dst, error) == 0; };
  const bench::PairedSeconds best = bench::InterleavedBest(
      kRounds, [&] { return bench::RunsCleanly(diff); }, unchanged);
  std::printf("diff -rq:        %.3f s for %d files\n", best.baseline, files);
  std::printf("CopyTreeChanged: %.3f s, nothing copied  ratio %.2f (goal <= 1.50)\n", best.ours,
              best.ours / best.baseline);
  return 0;
}
