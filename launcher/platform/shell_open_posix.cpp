#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "launcher/platform/shell_open.h"
#include "launcher/platform/shell_open_posix.h"
#include "launcher/platform/unique_fd_posix.h"

namespace launcher {
namespace {

constexpr const char* kDesktopOpener = "xdg-open";

// The program's standard streams: none of ours. A program holding our output would keep open the
// pipe of whoever reads it (a script running orvane-cli build --play) for as long as it runs.
void DetachStandardStreams() {
  const int null = open("/dev/null", O_RDWR);
  if (null < 0) return;
  for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) dup2(null, stream);
  if (null > STDERR_FILENO) close(null);
}

// In the grandchild: the working folder, then the program. A failure reaches the waiting child
// through the close-on-exec pipe as one byte; exec closing the pipe says it worked.
[[noreturn]] void ExecInGrandchild(const std::vector<std::string>& argv, const std::filesystem::path& folder,
                                   int report_fd) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  DetachStandardStreams();
  if (folder.empty() || chdir(folder.c_str()) == 0) execvp(args[0], args.data());
  const char failed = 1;
  [[maybe_unused]] const ssize_t written = write(report_fd, &failed, 1);
  _exit(127);
}

}  // namespace

bool SpawnDetached(const std::vector<std::string>& argv, const std::filesystem::path& folder) {
  if (argv.empty()) return false;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  UniqueFd read_end(fds[0]);
  UniqueFd write_end(fds[1]);
  // Two forks: the child starts a new session and forks the program, then ends at once, so the
  // program is adopted by init and is never left for us to reap.
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    setsid();
    signal(SIGHUP, SIG_IGN);
    const pid_t grandchild = fork();
    if (grandchild == 0) ExecInGrandchild(argv, folder, write_end.Get());
    _exit(grandchild < 0 ? 1 : 0);
  }
  write_end.Reset();
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  char failed = 0;
  ssize_t got;
  while ((got = read(read_end.Get(), &failed, 1)) < 0 && errno == EINTR) {
  }
  return got == 0;  // closed by a successful exec
}

std::vector<std::string> OpenCommandFor(const std::filesystem::path& file) {
  struct stat info {};
  if (stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(file.c_str(), X_OK) == 0) {
    return {std::filesystem::absolute(file).string()};
  }
  return {kDesktopOpener, file.string()};
}

void OpenWithShell(const std::filesystem::path& file) { SpawnDetached(OpenCommandFor(file), file.parent_path()); }

void ShellOpen(const std::filesystem::path& target) { SpawnDetached({kDesktopOpener, target.string()}, {}); }

void ShellOpenAddress(const std::string& address) { SpawnDetached({kDesktopOpener, address}, {}); }

}  // namespace launcher
