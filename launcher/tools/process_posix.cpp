// POSIX: the direct child is a supervisor of ours (process_supervisor_posix.h) that starts the
// tool and, told to stop by a cancel or by the launcher's death, ends every process below it. The
// command line is split with the Windows rules so that callers pass the same text on every
// platform.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include "launcher/platform/unique_fd_posix.h"
#include "launcher/platform/utf8.h"
#include "launcher/tools/command_line_split.h"
#include "launcher/tools/line_splitter.h"
#include "launcher/tools/process.h"
#include "launcher/tools/process_supervisor_posix.h"

extern char** environ;

namespace launcher {
namespace {

constexpr int kWaitSliceMs = 200;
constexpr int kFallbackSliceMs = 10;
constexpr std::size_t kReadChunk = 4096;
constexpr int kStopSlices = 50;  // 200 ms each

bool MakePipe(UniqueFd& read_end, UniqueFd& write_end) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  read_end = UniqueFd(fds[0]);
  write_end = UniqueFd(fds[1]);
  return true;
}

// wchar_t holds whole code points here.
std::string WideToUtf8(const std::wstring& wide) {
  std::string out;
  for (const wchar_t c : wide) AppendUtf8(out, static_cast<char32_t>(c));
  return out;
}

// Strings and the null-terminated pointer array exec wants, all built before fork: between fork
// and exec the child may only make async-signal-safe calls.
struct CStrings {
  std::vector<std::string> text;
  std::vector<char*> pointers;
  explicit CStrings(std::vector<std::string> strings) : text(std::move(strings)) {
    for (std::string& s : text) pointers.push_back(s.data());
    pointers.push_back(nullptr);
  }
};

std::vector<std::string> ToUtf8(const std::vector<std::wstring>& wide) {
  std::vector<std::string> out;
  for (const std::wstring& w : wide) out.push_back(WideToUtf8(w));
  return out;
}

// The supervisor's pid, or -1 when the tool could not be started (fork or exec failed).
pid_t StartChild(const std::wstring& command_line, const std::filesystem::path& working_dir,
                 const std::vector<std::wstring>& environment, UniqueFd& read_end) {
  const std::vector<std::wstring> wide_args = SplitCommandLine(command_line);
  if (wide_args.empty()) return -1;
  const CStrings args(ToUtf8(wide_args));
  const CStrings env(ToUtf8(environment));
  char** envp = environment.empty() ? environ : const_cast<char**>(env.pointers.data());
  const char* folder = working_dir.empty() ? nullptr : working_dir.c_str();

  UniqueFd write_end, report_read, report_write;
  if (!MakePipe(read_end, write_end) || !MakePipe(report_read, report_write)) return -1;
  const ToolLaunch launch{getpid(), write_end.Get(), report_write.Get(), args.pointers.data(), envp, folder};
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) SuperviseTool(launch);
  setpgid(pid, pid);  // also here, so that the fallback group kill works from the start
  write_end.Reset();
  report_write.Reset();

  // The report pipe closes once the tool's exec succeeded (and the supervisor let go of its copy);
  // an errno arrives when the tool could not be started.
  int error = 0;
  ssize_t got;
  do {
    got = read(report_read.Get(), &error, sizeof(error));
  } while (got < 0 && errno == EINTR);
  if (got == 0) return pid;
  waitpid(pid, nullptr, 0);
  read_end.Reset();
  return -1;
}

void ReadLines(int read_end, const LogLineFn& on_line) {
  LineSplitter splitter;
  char chunk[kReadChunk];
  for (;;) {
    const ssize_t got = read(read_end, chunk, sizeof(chunk));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    splitter.Feed(chunk, static_cast<std::size_t>(got), on_line);
  }
  splitter.Finish(on_line);
}

// Waits up to one slice for the child to end, without reaping it. True when it has ended.
bool WaitSlice(pid_t pid, int pidfd) {
  if (pidfd >= 0) {
    pollfd entry{pidfd, POLLIN, 0};
    return poll(&entry, 1, kWaitSliceMs) > 0;
  }
  for (int waited = 0; waited < kWaitSliceMs; waited += kFallbackSliceMs) {
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid) {
      return true;
    }
    usleep(kFallbackSliceMs * 1000);
  }
  return false;
}

int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

// The supervisor ends the tool's tree and then itself; should it not within ten seconds, its own
// group is killed outright.
void StopTree(pid_t supervisor, int pidfd) {
  kill(supervisor, SIGTERM);
  for (int slices = 0; slices < kStopSlices; ++slices) {
    if (WaitSlice(supervisor, pidfd)) return;
  }
  killpg(supervisor, SIGKILL);
}

}  // namespace

int RunProcess(const std::wstring& command_line, const std::filesystem::path& working_dir,
               const std::vector<std::wstring>& environment, const LogLineFn& on_line, const CancelFn& cancel) {
  UniqueFd read_end;
  const pid_t pid = StartChild(command_line, working_dir, environment, read_end);
  if (pid < 0) return -1;
  const LogLineFn sink = on_line ? on_line : [](const std::string&) {};
  std::thread reader(ReadLines, read_end.Get(), std::cref(sink));

  // A pidfd lets us sleep until the child ends; older kernels fall back to polling.
  const UniqueFd pidfd(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
  bool cancelled = false;
  while (!WaitSlice(pid, pidfd.Get())) {
    if (Cancelled(cancel)) {
      cancelled = true;
      StopTree(pid, pidfd.Get());
      break;
    }
  }

  int status = 0;
  pid_t reaped;
  do {
    reaped = waitpid(pid, &status, 0);
  } while (reaped < 0 && errno == EINTR);
  const int exit_code = reaped == pid ? ExitCodeOf(status) : 1;
  reader.join();  // ends when the last process holding the write end has closed it
  return cancelled ? -1 : exit_code;
}

}  // namespace launcher
