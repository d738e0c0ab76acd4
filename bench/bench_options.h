// The command line every benchmark takes: --pairs N (at least 5), --quick (smaller fixtures, for
// a developer's quick look), and the benchmark's own "--name value" options.
#ifndef ORVANE_BENCH_BENCH_OPTIONS_H
#define ORVANE_BENCH_BENCH_OPTIONS_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace bench {

inline constexpr int kMinPairs = 5;

struct BenchOptions {
  int pairs = kMinPairs;
  bool quick = false;
  std::map<std::string, std::string> values;  // the benchmark's own options, by name without "--"

  // A size: bytes, or a number with K, M, G (KiB, MiB, GiB) or KB, MB, GB (10^3, 10^6, 10^9).
  std::uint64_t Size(const std::string& name, std::uint64_t fallback) const;
  std::uint64_t Number(const std::string& name, std::uint64_t fallback) const;
};

// Ends the program with the usage (exit code 1) on anything else. `own` names the benchmark's
// options; `usage` describes them.
BenchOptions ParseOptions(int argc, char** argv, const std::vector<std::string>& own, const std::string& usage);

// "2.0 GiB", "640 MiB", "12 KiB", "300 B".
std::string ShowSize(std::uint64_t bytes);

}  // namespace bench

#endif
