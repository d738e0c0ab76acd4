// How a benchmark prints what it measured: the median time of each side, then one row per
// comparison with the minimum, median and maximum of its paired ratios (ours divided by the
// baseline's, pair by pair, so that a comparison holds while the machine's speed drifts) beside
// its goal, and "MISSED" where the median misses it. Every row with a goal is also appended to the
// file named by ORVANE_BENCH_SUMMARY, for dev/bench's table at the end.
#ifndef ORVANE_BENCH_GOALS_H
#define ORVANE_BENCH_GOALS_H

#include <string>
#include <vector>

#include "bench/paired_runs.h"

namespace bench {

// Starts a section: its title, and the scratch files' sizes or counts in `details`.
void PrintTitle(const std::string& title, const std::string& details);
void PrintMedians(const std::vector<Side>& sides, const std::vector<SideTimes>& times);

// The goal: the median paired ratio at most `at_most`. `goal` says it in words ("<= 0.83, 1.2 x
// faster"); `note` (may be empty) follows the verdict.
void RatioRow(const std::string& label, const std::vector<double>& ratios, double at_most, const std::string& goal,
              const std::string& note = "");
// A row without a goal, for reading the others.
void InfoRow(const std::string& label, const std::vector<double>& ratios, const std::string& note);
// The goal: below `below` MB.
void MemoryRow(const std::string& label, double peak_megabytes, double below);

// 0 when every goal printed so far was met, 3 when one was missed.
int GoalsExitCode();

}  // namespace bench

#endif
