/*
 * Starts a program, signals it and collects how it ended. pid_ is the only state: Wait sets it
 * back to -1, after which signals are no longer sent, since the system may give the number to
 * another process.
 */
#include "testing/spawned_process_posix.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <stdexcept>

extern char** environ;

namespace testing_support {

SpawnedProcess::SpawnedProcess(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
  // argv needs writable strings, and its pointers lead into these copies, which must stay
  // unchanged until the spawn.
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Duplicating the opened output gives both streams one file position, so neither overwrites the
  // other.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // argv always holds the closing null, so a size of 1 means no program was named.
  const int error = argv.size() > 1 ? posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) : EINVAL;
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    pid_ = -1;
    throw std::runtime_error("could not start " + (arguments.empty() ? std::string() : arguments[0]));
  }
}

SpawnedProcess::~SpawnedProcess() {
  if (pid_ < 0) return;
  kill(pid_, SIGKILL);
  Wait();
}

void SpawnedProcess::Interrupt() const {
  if (pid_ >= 0) kill(pid_, SIGINT);
}

void SpawnedProcess::Kill() const {
  if (pid_ >= 0) kill(pid_, SIGKILL);
}

int SpawnedProcess::Wait() {
  if (pid_ < 0) return -1;
  int status = 0;
  pid_t reaped;
  do {
    reaped = waitpid(pid_, &status, 0);
  } while (reaped < 0 && errno == EINTR);
  pid_ = -1;
  if (reaped < 0) return -1;
  // A program ended by SIGKILL (9) gives 137.
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace testing_support
