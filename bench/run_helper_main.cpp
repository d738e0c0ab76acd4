// orvane-bench-run: starts one program, waits for it and writes what it cost, for the benchmarks'
// timed runs (bench/timed_process.h). It exists for the peak memory: a child started straight from
// a benchmark shares the benchmark's memory until it execs, and the kernel counts that into the
// child's peak; a child forked from this small program carries only this program's few pages.
//   orvane-bench-run RESULT OUTPUT DIRECTORY PROGRAM [ARG...]
// The program gets standard input from /dev/null, standard output and error written to OUTPUT,
// DIRECTORY as its folder ("" keeps ours) and our environment. RESULT gets one line:
// "started exit-code seconds peak-kilobytes", started 0 or 1, exit code -1 for a signal.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

double Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

int Report(const char* result, int started, int exit_code, double seconds, long peak_kilobytes) {
  std::FILE* out = std::fopen(result, "w");
  if (out == nullptr) return 1;
  std::fprintf(out, "%d %d %.6f %ld\n", started, exit_code, seconds, peak_kilobytes);
  return std::fclose(out) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: orvane-bench-run RESULT OUTPUT DIRECTORY PROGRAM [ARG...]\n");
    return 2;
  }
  const char* result = argv[1];
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) return Report(result, 0, -1, 0, 0);
  const double start = Now();
  const pid_t child = fork();
  if (child == 0) {
    // Only what is safe between fork and exec; a failure is told through the pipe.
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool ok = in >= 0 && out >= 0 && dup2(in, 0) == 0 && dup2(out, 1) == 1 && dup2(out, 2) == 2 &&
                    (argv[3][0] == '\0' || chdir(argv[3]) == 0);
    if (ok) execvp(argv[4], argv + 4);
    const char failed = 1;
    (void)!write(ready[1], &failed, 1);
    _exit(127);
  }
  close(ready[1]);
  if (child < 0) return Report(result, 0, -1, 0, 0);
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0) {
    if (errno != EINTR) return Report(result, 0, -1, 0, 0);
  }
  const double seconds = Now() - start;
  char failed = 0;
  const bool started = read(ready[0], &failed, 1) != 1;
  return Report(result, started ? 1 : 0, WIFEXITED(status) ? WEXITSTATUS(status) : -1, seconds, usage.ru_maxrss);
}
