#include "launcher/tools/process_supervisor_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace launcher {
namespace {

// Room for the machine's processes while the tree is looked for. The array lives in this
// process's own copy of memory after fork; nothing is allocated.
constexpr int kMaxProcesses = 32768;
constexpr int kKillRounds = 500;  // 10 ms apart: five seconds for a tree to go
pid_t g_pids[kMaxProcesses];
pid_t g_parents[kMaxProcesses];
bool g_below[kMaxProcesses];

// What _exit does, without what a sanitizer puts in front of it. ThreadSanitizer's _exit first
// checks the process's threads, which in a child of fork() are the launcher's, copied: one that
// had ended but was not yet joined there is one that will never be joined here, so it was
// reported as a leak and a tool's exit code 0 became 66.
[[noreturn]] void EndProcess(int code) {
  syscall(SYS_exit_group, code);
  for (;;) pause();  // exit_group does not return
}

bool ParseDecimal(const char* text, long& value) {
  if (*text < '0' || *text > '9') return false;
  value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) value = value * 10 + (*text - '0');
  return *text == '\0' || *text == ' ';
}

// The parent of `pid` from /proc/<pid>/stat: "pid (name) state ppid ...", where the name may
// hold spaces and parentheses, so the fields after the last ')' are read.
pid_t ParentOf(const char* pid_text) {
  char path[64] = "/proc/";
  int at = 6;
  for (const char* c = pid_text; *c != '\0' && at < 50; ++c) path[at++] = *c;
  const char* tail = "/stat";
  for (const char* c = tail; *c != '\0'; ++c) path[at++] = *c;
  path[at] = '\0';
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  char stat[512];
  const ssize_t got = read(fd, stat, sizeof(stat) - 1);
  close(fd);
  if (got <= 0) return -1;
  stat[got] = '\0';
  const char* close_paren = nullptr;
  for (const char* c = stat; *c != '\0'; ++c) {
    if (*c == ')') close_paren = c;
  }
  if (close_paren == nullptr || close_paren[1] != ' ' || close_paren[2] == '\0' || close_paren[3] != ' ') return -1;
  long parent = 0;
  return ParseDecimal(close_paren + 4, parent) ? static_cast<pid_t>(parent) : -1;
}

// Every process of the machine with its parent; the count, or -1 when /proc cannot be read.
int ListProcesses() {
  const int proc = open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (proc < 0) return -1;
  int count = 0;
  alignas(8) char entries[8192];
  for (;;) {
    const long got = syscall(SYS_getdents64, proc, entries, sizeof(entries));
    if (got <= 0) break;
    for (long at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(entries + at);
      at += entry->d_reclen;
      long pid = 0;
      if (count >= kMaxProcesses || !ParseDecimal(entry->d_name, pid)) continue;
      const pid_t parent = ParentOf(entry->d_name);
      if (parent < 0) continue;  // gone meanwhile
      g_pids[count] = static_cast<pid_t>(pid);
      g_parents[count] = parent;
      ++count;
    }
  }
  close(proc);
  return count;
}

// Kills every process below us once; the number found. Orphans of the tree are our children (we
// are their subreaper), so the tree stays connected to us however its middle ends.
int KillProcessesBelow(pid_t self) {
  const int count = ListProcesses();
  if (count < 0) return 0;
  for (int i = 0; i < count; ++i) g_below[i] = g_parents[i] == self;
  for (bool grew = true; grew;) {
    grew = false;
    for (int i = 0; i < count; ++i) {
      if (g_below[i]) continue;
      for (int j = 0; j < count; ++j) {
        if (g_below[j] && g_parents[i] == g_pids[j]) {
          g_below[i] = true;
          grew = true;
          break;
        }
      }
    }
  }
  int found = 0;
  for (int i = 0; i < count; ++i) {
    if (!g_below[i]) continue;
    kill(g_pids[i], SIGKILL);
    ++found;
  }
  return found;
}

void ReapAll() {
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
}

// No group kill here: we lead the tool's group ourselves, and would end with it before the rest.
[[noreturn]] void EndTree(pid_t self) {
  const timespec pause = {0, 10 * 1000 * 1000};
  for (int round = 0; round < kKillRounds; ++round) {
    const int found = KillProcessesBelow(self);
    ReapAll();
    if (found == 0) break;
    nanosleep(&pause, nullptr);
  }
  EndProcess(128 + SIGTERM);
}

// Everything but the standard handles: the launcher's other pipes must not stay open in us (a
// run on another thread would wait for our copy of its pipe to close).
void CloseInheritedFiles() {
  rlimit limit = {};
  const long highest = getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < 65536 ? limit.rlim_cur : 65536;
#ifdef SYS_close_range
  if (syscall(SYS_close_range, 3u, ~0u, 0u) == 0) return;
#endif
  for (int fd = 3; fd < highest; ++fd) close(fd);
}

[[noreturn]] void StartTool(const ToolLaunch& launch, const sigset_t& tool_mask) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);  // should we vanish without cleaning up, the tool goes too
  sigprocmask(SIG_SETMASK, &tool_mask, nullptr);
  dup2(launch.output, STDOUT_FILENO);
  dup2(launch.output, STDERR_FILENO);
  fcntl(STDOUT_FILENO, F_SETFD, 0);  // dup2 onto itself would keep close-on-exec
  fcntl(STDERR_FILENO, F_SETFD, 0);
  if (launch.folder == nullptr || chdir(launch.folder) == 0) execvpe(launch.argv[0], launch.argv, launch.envp);
  const int error = errno;
  [[maybe_unused]] const ssize_t ignored = write(launch.report, &error, sizeof(error));
  EndProcess(127);
}

int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

}  // namespace

void SuperviseTool(const ToolLaunch& launch) {
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != launch.launcher) EndProcess(127);  // the launcher died before the line above took effect
  prctl(PR_SET_CHILD_SUBREAPER, 1);

  // SIGTERM and SIGCHLD are taken one at a time below, never by a handler the launcher installed.
  struct sigaction plain = {};
  plain.sa_handler = SIG_DFL;
  sigaction(SIGCHLD, &plain, nullptr);
  sigaction(SIGTERM, &plain, nullptr);
  sigset_t tool_mask, waited;
  sigemptyset(&waited);
  sigaddset(&waited, SIGTERM);
  sigaddset(&waited, SIGCHLD);
  sigprocmask(SIG_BLOCK, &waited, &tool_mask);

  const pid_t tool = fork();
  if (tool == 0) StartTool(launch, tool_mask);
  if (tool < 0) {
    const int error = errno;
    [[maybe_unused]] const ssize_t ignored = write(launch.report, &error, sizeof(error));
    EndProcess(127);
  }
  CloseInheritedFiles();  // the output and report pipes included: the tool holds its own copies

  const pid_t self = getpid();
  for (;;) {
    siginfo_t info = {};
    if (sigwaitinfo(&waited, &info) < 0) continue;
    if (info.si_signo == SIGTERM) EndTree(self);
    int status = 0;
    for (pid_t reaped; (reaped = waitpid(-1, &status, WNOHANG)) > 0;) {
      if (reaped == tool) EndProcess(ExitCodeOf(status));
    }
  }
}

}  // namespace launcher
