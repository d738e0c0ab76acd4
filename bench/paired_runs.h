// Rounds of whole processes taking turns: every side (ours and each baseline) runs once per round,
// in an order that moves on by one each round, after an untimed warm-up round that fills the page
// cache. Before each run its untimed set-up (removing what the last run left) and a sync, so that
// no run pays for another's writes; after each run a check of what it produced. A run that fails
// or produces the wrong result ends the program: a time for broken work means nothing.
#ifndef ORVANE_BENCH_PAIRED_RUNS_H
#define ORVANE_BENCH_PAIRED_RUNS_H

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bench/timed_process.h"

namespace bench {

struct Side {
  using Check = std::function<std::string(const std::vector<std::filesystem::path>& outputs)>;
  Side(std::string label_, std::vector<Command> commands_, std::function<void()> prepare_ = {}, Check check_ = {})
      : label(std::move(label_)),
        commands(std::move(commands_)),
        prepare(std::move(prepare_)),
        check(std::move(check_)) {}

  std::string label;
  std::vector<Command> commands;  // one after the other; the side's time is the sum of theirs
  std::function<void()> prepare;  // untimed, before every run; may be empty
  // Untimed, after every run, with the output file of each command: empty when the run did its
  // work right, otherwise what is wrong. May be empty.
  Check check;
};

struct SideTimes {
  std::vector<double> seconds;  // one per counted round
  double peak_megabytes = 0;    // the largest of any of its processes over every run
};

// The output files go into `logs`. Returns one entry per side, in the order given.
std::vector<SideTimes> RunRounds(const std::vector<Side>& sides, int rounds, const std::filesystem::path& logs);

struct Spread {
  double min = 0;
  double median = 0;
  double max = 0;
};

std::vector<double> PairedRatios(const SideTimes& ours, const SideTimes& theirs);  // ours[i] / theirs[i]
Spread SpreadOf(std::vector<double> values);

}  // namespace bench

#endif
