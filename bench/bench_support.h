// Small helpers shared by the benchmarks: a scratch folder removed at the end, stopwatches (one
// that times a piece of work alone, one that alternates ours with its baseline), a baseline program
// run to its end, and the plain copy loop the extraction is measured against.
#ifndef ORVANE_BENCH_BENCH_SUPPORT_H
#define ORVANE_BENCH_BENCH_SUPPORT_H

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "launcher/tools/process.h"

namespace bench {

class ScratchFolder {
 public:
  explicit ScratchFolder(const char* name)
      : path_(std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(std::rand()))) {
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Seconds of the fastest of `rounds` runs; `prepare` runs untimed before each.
inline double BestSeconds(int rounds, const std::function<void()>& prepare, const std::function<bool()>& work) {
  double best = 1e30;
  for (int round = 0; round < rounds; ++round) {
    prepare();
    const auto start = std::chrono::steady_clock::now();
    if (!work()) {
      std::fprintf(stderr, "benchmark work failed\n");
      std::exit(1);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (seconds < best) best = seconds;
  }
  return best;
}

struct PairedSeconds {
  double baseline;
  double ours;
};

// The fastest of `rounds` runs of each, the two taking turns, so that whatever else the machine
// does while the benchmark runs weighs on both alike.
inline PairedSeconds InterleavedBest(int rounds, const std::function<bool()>& baseline,
                                     const std::function<bool()>& ours) {
  PairedSeconds best{1e30, 1e30};
  for (int round = 0; round < rounds; ++round) {
    best.baseline = std::min(best.baseline, BestSeconds(
                                                1, [] {}, baseline));
    best.ours = std::min(best.ours, BestSeconds(
                                        1, [] {}, ours));
  }
  return best;
}

// Runs a command line as its own process (the way our tools run) and says whether it ended with
// exit code 0; its output is dropped.
inline bool RunsCleanly(const std::wstring& command_line, const std::filesystem::path& working_dir = {},
                        const std::vector<std::wstring>& environment = {}) {
  return launcher::RunProcess(command_line, working_dir, environment, [](const std::string&) {}, {}) == 0;
}

// The baseline: read and write the file with one buffer of `buffer_size`, nothing else.
inline bool PlainCopy(const std::filesystem::path& from, const std::filesystem::path& to, std::size_t buffer_size) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  std::FILE* out = std::fopen(to.c_str(), "wb");
  bool ok = in != nullptr && out != nullptr;
  std::vector<char> buffer(buffer_size);
  while (ok) {
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
    if (got == 0) break;
    ok = std::fwrite(buffer.data(), 1, got, out) == got;
  }
  if (in != nullptr) std::fclose(in);
  if (out != nullptr && std::fclose(out) != 0) ok = false;
  return ok;
}

}  // namespace bench

#endif
