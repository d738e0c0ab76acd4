/*
 * Runs the sides round by round and turns their times into ratios and spreads. RunRounds picks the
 * order, and RunSide prepares, times and checks one run, leaving through Broken on failure, so
 * returned times come only from runs that passed. Each counted round adds one time to every side,
 * so equal indexes mean the same round, which PairedRatios relies on.
 */
#include "bench/paired_runs.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace bench {
namespace {

std::string Tail(const std::filesystem::path& file, std::size_t lines) {
  std::ifstream in(file);
  std::vector<std::string> all;
  for (std::string line; std::getline(in, line);) all.push_back(line);
  std::string text;
  // With 100 lines and a limit of 30 this starts at index 70. The comparison comes first because
  // the unsigned subtraction would wrap for a shorter file.
  for (std::size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i) text += "  | " + all[i] + "\n";
  return text;
}

[[noreturn]] void Broken(const Side& side, const std::string& what, const std::filesystem::path& output) {
  std::fprintf(stderr, "%s: %s\n%s", side.label.c_str(), what.c_str(), Tail(output, 30).c_str());
  std::exit(1);
}

// One run of a side: its seconds; its peak memory is folded into `times`.
double RunSide(const Side& side, std::size_t index, const std::filesystem::path& logs, SideTimes& times) {
  if (side.prepare) side.prepare();
  ::sync();
  double seconds = 0;
  std::vector<std::filesystem::path> outputs;
  for (std::size_t i = 0; i < side.commands.size(); ++i) {
    const Command& command = side.commands[i];
    // The name holds no round number, so each round uses the same paths again.
    outputs.push_back(logs / ("side" + std::to_string(index) + "-command" + std::to_string(i) + ".log"));
    const ProcessRun run = RunTimed(command, outputs.back());
    if (!run.started) Broken(side, "could not start " + Describe(command), outputs.back());
    if (run.exit_code != 0) {
      Broken(side, Describe(command) + " ended with exit code " + std::to_string(run.exit_code), outputs.back());
    }
    seconds += run.seconds;
    // Taken in every round, the warm-up too.
    times.peak_megabytes = std::max(times.peak_megabytes, run.peak_megabytes);
  }
  if (side.check) {
    const std::string wrong = side.check(outputs);
    // Reporting a wrong result reads the last output, so a side with a check needs at least one
    // command.
    if (!wrong.empty()) Broken(side, "wrong result: " + wrong, outputs.back());
  }
  return seconds;
}

}  // namespace

std::vector<SideTimes> RunRounds(const std::vector<Side>& sides, int rounds, const std::filesystem::path& logs) {
  std::filesystem::create_directories(logs);
  std::vector<SideTimes> times(sides.size());
  for (int round = 0; round <= rounds; ++round) {  // round 0 is the warm-up
    for (std::size_t turn = 0; turn < sides.size(); ++turn) {
      // With three sides, round 0 runs 0, 1, 2, round 1 runs 1, 2, 0 and round 2 runs 2, 0, 1, so
      // no side keeps the same place.
      const std::size_t index = (turn + static_cast<std::size_t>(round)) % sides.size();
      const double seconds = RunSide(sides[index], index, logs, times[index]);
      if (round > 0) times[index].seconds.push_back(seconds);
    }
    // The warm-up text has no conversion, so printf ignores the number there.
    std::printf(round == 0 ? "   rounds: warm-up" : " %d", round);
    std::fflush(stdout);
  }
  std::printf("\n");
  return times;
}

std::vector<double> PairedRatios(const SideTimes& ours, const SideTimes& theirs) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < ours.seconds.size() && i < theirs.seconds.size(); ++i) {
    ratios.push_back(ours.seconds[i] / theirs.seconds[i]);
  }
  return ratios;
}

// Takes a copy because sorting would lose the round order. No values give all zeros.
Spread SpreadOf(std::vector<double> values) {
  Spread spread;
  if (values.empty()) return spread;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  spread.min = values.front();
  spread.max = values.back();
  // An even count averages the middle two: 1, 2, 4, 9 gives 3.
  spread.median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return spread;
}

}  // namespace bench
