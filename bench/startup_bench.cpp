// Start-up: `orvane-cli hash` of an empty file against `openssl dgst -sha256` of it, whole
// processes taking turns, where nearly all of either's time is loading and starting the program.
// Ten times as many pairs as the other benchmarks: a run is a few milliseconds, and a steady median
// of such short runs on a shared machine needs many.
//   bench_startup
#include <algorithm>
#include <cctype>

#include "bench/bench_options.h"
#include "bench/goals.h"
#include "bench/paired_runs.h"
#include "bench/scratch_folder.h"
#include "launcher/settings/folders.h"
#include "testing/temp_dir.h"

namespace {

constexpr char kEmptyDigest[] = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
constexpr double kGoal = 1.5;

}  // namespace

int main(int argc, char** argv) {
  const bench::BenchOptions options = bench::ParseOptions(argc, argv, {}, "");
  const bench::ScratchFolder scratch("startup");
  const std::filesystem::path empty = scratch / "empty";
  testing_support::WriteFile(empty, "");
  bench::PrintTitle("startup: orvane-cli hash of an empty file", "the program's start-up and end, nearly nothing else");
  const auto digest_shown = [](const std::vector<std::filesystem::path>& outputs) -> std::string {
    std::string text = testing_support::ReadFile(outputs.back());
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text.rfind(kEmptyDigest, 0) == 0 ? "" : "printed another digest: " + text.substr(0, 80);
  };
  const std::filesystem::path cli = launcher::ExeFolder().parent_path() / "orvane-cli";
  const std::vector<bench::Side> sides = {
      {"orvane-cli hash", {{{cli.string(), "hash", empty.string()}}}, {}, digest_shown},
      {"openssl dgst -sha256", {{{"openssl", "dgst", "-sha256", "-r", empty.string()}}}, {}, digest_shown},
  };
  const std::vector<bench::SideTimes> times = bench::RunRounds(sides, options.pairs * 10, scratch / "logs");
  bench::PrintMedians(sides, times);
  bench::RatioRow("orvane-cli hash / openssl dgst -sha256", bench::PairedRatios(times[0], times[1]), kGoal, "<= 1.50");
  return bench::GoalsExitCode();
}
