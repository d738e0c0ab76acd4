// Downloads: `orvane-cli download URL DEST` against `curl -s -o DEST URL`, whole processes taking
// turns, both fetching the same file from the disk through one loopback server of ours, every
// download compared with the served file by its digest. Goal: at least as fast as curl.
//   bench_download [--size BYTES (default 1G; --quick 128M)]
#include "bench/bench_options.h"
#include "bench/digests.h"
#include "bench/goals.h"
#include "bench/paired_runs.h"
#include "bench/pattern_file.h"
#include "bench/scratch_folder.h"
#include "launcher/settings/folders.h"
#include "testing/http_server.h"

int main(int argc, char** argv) {
  const bench::BenchOptions options = bench::ParseOptions(argc, argv, {"size"}, " [--size BYTES]");
  const std::uint64_t size = options.Size("size", options.quick ? 128ull << 20 : 1ull << 30);
  const bench::ScratchFolder scratch("download");
  const std::filesystem::path served = scratch / "tool.zip";
  const std::filesystem::path out = scratch / "downloaded.zip";
  bench::PrintTitle("download: one file over loopback", bench::ShowSize(size) + ", served from the disk (page cache)");
  bench::WritePatternFile(served, size);
  const std::string expected = bench::DigestFile(served);
  testing_support::HttpServer server;
  server.Serve("/tool.zip", served);
  const std::string url = server.Url("/tool.zip");
  const auto no_download = [&out] { std::filesystem::remove(out); };
  const auto whole = [&](const std::vector<std::filesystem::path>&) -> std::string {
    return bench::DigestFile(out) == expected ? "" : "the download differs from the served file";
  };
  const std::filesystem::path cli = launcher::ExeFolder().parent_path() / "orvane-cli";
  const std::vector<bench::Side> sides = {
      {"orvane-cli download", {{{cli.string(), "download", url, out.string()}}}, no_download, whole},
      {"curl -o", {{{"curl", "-s", "-o", out.string(), url}}}, no_download, whole},
  };
  const std::vector<bench::SideTimes> times = bench::RunRounds(sides, options.pairs, scratch / "logs");
  bench::PrintMedians(sides, times);
  bench::RatioRow("orvane-cli download / curl -o", bench::PairedRatios(times[0], times[1]), 1.0, "<= 1.00 (as fast)");
  return bench::GoalsExitCode();
}
