// The build's incremental copy of a folder whose copy is already in place (what every rebuild
// does with the payload's project and SDK): CopyTreeChanged, run as a program of its own
// (orvane-bench-helper copy-tree), against `diff -rq` of the same two trees, taking turns.
//   bench_copy_tree [--files N (default 10000; --quick 2000)]
#include "bench/bench_options.h"
#include "bench/goals.h"
#include "bench/paired_runs.h"
#include "bench/scratch_folder.h"
#include "launcher/settings/folders.h"
#include "testing/temp_dir.h"

namespace {

constexpr int kFilesPerFolder = 100;

// Small source-sized files of different lengths, a hundred to a folder.
void WriteTree(const std::filesystem::path& root, std::uint64_t files) {
  for (std::uint64_t i = 0; i < files; ++i) {
    const std::string folder = "folder" + std::to_string(i / kFilesPerFolder);
    const std::string text = "// file " + std::to_string(i) + "\n" + std::string(200 + (i * 37) % 3000, 'x') + "\n";
    testing_support::WriteFile(root / folder / ("file" + std::to_string(i) + ".cpp"), text);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bench::BenchOptions options = bench::ParseOptions(argc, argv, {"files"}, " [--files N]");
  const std::uint64_t files = options.Number("files", options.quick ? 2000 : 10000);
  const bench::ScratchFolder scratch("copy-tree");
  const std::filesystem::path src = scratch / "src";
  const std::filesystem::path dst = scratch / "dst";
  bench::PrintTitle("copy-tree: the build's copy of a tree already in place",
                    std::to_string(files) + " small files, " + std::to_string(kFilesPerFolder) + " to a folder");
  WriteTree(src, files);
  WriteTree(dst, files);
  const std::filesystem::path helper = launcher::ExeFolder() / "orvane-bench-helper";
  const std::vector<bench::Side> sides = {
      {"CopyTreeChanged (orvane-bench-helper)",
       {{{helper.string(), "copy-tree", src.string(), dst.string()}}},
       {},
       [](const std::vector<std::filesystem::path>& outputs) -> std::string {
         const std::string text = testing_support::ReadFile(outputs.back());
         return text == "copied 0\n" ? "" : "copied what was in place: " + text;
       }},
      {"diff -rq", {{{"diff", "-rq", src.string(), dst.string()}}}},
  };
  const std::vector<bench::SideTimes> times = bench::RunRounds(sides, options.pairs, scratch / "logs");
  bench::PrintMedians(sides, times);
  bench::RatioRow("CopyTreeChanged / diff -rq", bench::PairedRatios(times[0], times[1]), 1.5, "<= 1.50");
  return bench::GoalsExitCode();
}
