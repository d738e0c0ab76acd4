// Whole processes, timed from outside: each run is started, waited for and measured as a program
// a user would start (its start-up included), with the kernel's own account of its peak memory.
// Runs are started through orvane-bench-run, a small program beside the benchmarks that forks
// and times the child itself: started from the benchmark directly, a child's peak would include
// the benchmark's own memory, which it shares until it execs.
#ifndef ORVANE_BENCH_TIMED_PROCESS_H
#define ORVANE_BENCH_TIMED_PROCESS_H

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct Command {
  Command(std::vector<std::string> argv_, std::filesystem::path directory_ = {},
          std::vector<std::string> environment_ = {})
      : argv(std::move(argv_)), directory(std::move(directory_)), environment(std::move(environment_)) {}

  std::vector<std::string> argv;         // argv[0] is looked up on PATH when it holds no '/'
  std::filesystem::path directory;       // the child's current folder; empty is ours
  std::vector<std::string> environment;  // "NAME=value", the child's whole environment; empty inherits ours
};

struct ProcessRun {
  bool started = false;
  int exit_code = -1;         // -1 when it did not start or ended by a signal
  double seconds = 0;         // from just before the fork to the end of the wait
  double peak_megabytes = 0;  // its largest resident size (MB, 10^6 bytes)
};

// Runs the command to its end with standard input from /dev/null and standard output and error
// (together) written to `output` (replaced).
ProcessRun RunTimed(const Command& command, const std::filesystem::path& output);

// "a b 'c d'": for messages.
std::string Describe(const Command& command);

}  // namespace bench

#endif
