/*
 * Runs a command through the helper program and reads the measurements back from a result file
 * beside the output. The helper's own exit status is not used: a run counts as started only when
 * the file holds all four values and says so.
 */
#include "bench/timed_process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>

#include "launcher/settings/folders.h"

extern char** environ;

namespace bench {
namespace {

// The pointers refer into `words`, which must outlive them unchanged; the closing null ends the
// array as posix_spawn requires.
std::vector<char*> Pointers(const std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (const std::string& word : words) pointers.push_back(const_cast<char*>(word.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// Beside the benchmarks (bench/run_helper_main.cpp).
std::filesystem::path RunHelper() { return launcher::ExeFolder() / "orvane-bench-run"; }

}  // namespace

ProcessRun RunTimed(const Command& command, const std::filesystem::path& output) {
  ProcessRun run;
  const std::filesystem::path result = output.string() + ".result";
  std::vector<std::string> words = {RunHelper().string(), result.string(), output.string(), command.directory.string()};
  words.insert(words.end(), command.argv.begin(), command.argv.end());
  const std::vector<char*> argv = Pointers(words);
  const std::vector<char*> envp = Pointers(command.environment);
  pid_t helper = 0;
  // Without this, a result left by an earlier run would be read as this one's if the helper wrote
  // none.
  std::filesystem::remove(result);
  // The helper itself gets the command's environment and the child inherits it, so the program is
  // looked up on that PATH.
  if (posix_spawn(&helper, argv[0], nullptr, nullptr, argv.data(),
                  command.environment.empty() ? environ : envp.data()) != 0) {
    return run;
  }
  int status = 0;
  while (waitpid(helper, &status, 0) < 0) {
    if (errno != EINTR) return run;
  }
  int started = 0;
  long peak_kilobytes = 0;
  std::FILE* in = std::fopen(result.c_str(), "r");
  const bool read =
      in != nullptr && std::fscanf(in, "%d %d %lf %ld", &started, &run.exit_code, &run.seconds, &peak_kilobytes) == 4;
  if (in != nullptr) std::fclose(in);
  run.started = read && started == 1;
  // The kernel's kilobytes are 1024 bytes: 50000 of them become 51.2 MB.
  run.peak_megabytes = static_cast<double>(peak_kilobytes) * 1024.0 / 1e6;
  return run;
}

std::string Describe(const Command& command) {
  std::string text;
  for (const std::string& word : command.argv) {
    if (!text.empty()) text += ' ';
    text += word.find_first_of(" \t\"") == std::string::npos ? word : "'" + word + "'";
  }
  return text;
}

}  // namespace bench
