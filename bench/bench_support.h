// Small helpers shared by the benchmarks: a scratch folder removed at the end, baselines run as
// programs of their own (cp, openssl) on the same files, and rounds that interleave ours with the
// baselines so that neither side gets a quieter machine or a warmer cache to itself.
#ifndef ORVANE_BENCH_BENCH_SUPPORT_H
#define ORVANE_BENCH_BENCH_SUPPORT_H

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

extern char** environ;

namespace bench {

class ScratchFolder {
 public:
  explicit ScratchFolder(const char* name)
      : path_(std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()))) {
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

// Starts a program (found through PATH) with its standard output on /dev/null and waits for it;
// true when it exited with 0.
inline bool RunProgram(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Writes back everything dirty, so that one contender's writes are not flushed during the next
// one's run. Untimed.
inline void SettleDisk() { ::sync(); }

// One way of doing the work being measured.
struct Contender {
  std::string name;
  std::function<void()> prepare;  // untimed, before every run
  std::function<bool()> run;      // timed
  double best = 1e30;             // seconds of the fastest run
};

// Every contender once per round, in turn, for `rounds` rounds; each keeps its fastest time. A
// failed run ends the program: a benchmark of broken work means nothing.
inline void RunInterleaved(std::vector<Contender>& contenders, int rounds) {
  for (int round = 0; round < rounds; ++round) {
    for (Contender& contender : contenders) {
      if (contender.prepare) contender.prepare();
      const auto start = std::chrono::steady_clock::now();
      const bool ok = contender.run();
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (!ok) {
        std::fprintf(stderr, "%s failed\n", contender.name.c_str());
        std::exit(1);
      }
      contender.best = std::min(contender.best, seconds);
    }
  }
}

inline void PrintTimes(const std::vector<Contender>& contenders, double mib) {
  for (const Contender& contender : contenders) {
    std::printf("  %-34s %7.3f s  %6.0f MiB/s\n", contender.name.c_str(), contender.best, mib / contender.best);
  }
}

// Our speed as a share of the baseline's (its time divided by ours), beside the goal.
inline void PrintRatio(const char* label, double baseline_seconds, double our_seconds, double goal) {
  const double ratio = baseline_seconds / our_seconds;
  std::printf("  ratio %-28s %5.2f  (goal >= %.2f: %s)\n", label, ratio, goal, ratio >= goal ? "met" : "MISSED");
}

struct PairedSeconds {
  double baseline;
  double ours;
};

// The fastest of `rounds` runs of each, the two taking turns (RunInterleaved), for a benchmark of
// one thing against one baseline.
inline PairedSeconds InterleavedBest(int rounds, const std::function<bool()>& baseline,
                                     const std::function<bool()>& ours) {
  std::vector<Contender> contenders = {{"baseline", {}, baseline}, {"ours", {}, ours}};
  RunInterleaved(contenders, rounds);
  return {contenders[0].best, contenders[1].best};
}

// Runs a command line as its own process, the way our tools run, and says whether it ended with
// exit code 0; its output is dropped.
inline bool RunsCleanly(const std::wstring& command_line, const std::filesystem::path& working_dir = {},
                        const std::vector<std::wstring>& environment = {}) {
  return launcher::RunProcess(command_line, working_dir, environment, [](const std::string&) {}, {}) == 0;
}

}  // namespace bench

#endif
