// orvane_test_child: a small program the process-runner tests start. The first argument names what
// it does; every mode writes its results to standard output and flushes at once.
// A copy of it under another name stands in for the tool of that name (a "taskkill.exe" in a
// folder searched before the system's, for example): it appends its arguments as one line to
// "<name>.log" beside itself and exits with 0, so a test can tell whether it was started.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "launcher/pipeline/install_folder_lock.h"
#include "launcher/settings/folders.h"
#include "launcher/tools/process.h"
#include "testing/child/child_platform.h"

namespace test_child {
namespace {

void Write(const std::string& bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void WritePid() { Write("pid " + std::to_string(OwnProcessId()) + "\n"); }

// As a launcher that is killed while its tool runs: report the tool's pid, then end abruptly.
void DieOnSleeperPid(const std::string& line) {
  if (line.rfind("pid ", 0) != 0) return;
  Write("orphan " + line.substr(4) + "\n");
  std::_Exit(0);
}

// The same once a tool and a process it started in a group of its own have both reported.
void DieOnTwoPids(const std::string& line) {
  static std::string pids;
  if (line.rfind("pid ", 0) != 0) return;
  pids += (pids.empty() ? "" : " ") + line.substr(4);
  if (pids.find(' ') == std::string::npos) return;
  Write("orphans " + pids + "\n");
  std::_Exit(0);
}

bool IsStandIn() { return launcher::RunningExecutablePath().stem() != "orvane_test_child"; }

int RunAsStandIn(int argc, char** argv) {
  const std::filesystem::path self = launcher::RunningExecutablePath();
  std::filesystem::path log = self.parent_path() / self.stem();
  log += ".log";
  std::ofstream out(log, std::ios::app);
  for (int i = 1; i < argc; ++i) out << (i > 1 ? " " : "") << argv[i];
  out << "\n";
  return 0;
}

int Run(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "lines") {
    Write("a\r\nb\n\nc");  // no final line end
  } else if (mode == "split") {
    Write("par");
    SleepMs(300);
    Write("tial\nnext");
  } else if (mode == "count" && argc > 2) {  // "line 0" to "line N-1", more than a pipe holds
    std::string lines;
    for (int i = 0; i < std::atoi(argv[2]); ++i) lines += "line " + std::to_string(i) + "\n";
    Write(lines);
  } else if (mode == "exit" && argc > 2) {
    return std::atoi(argv[2]);
  } else if (mode == "args") {
    for (int i = 2; i < argc; ++i) Write(std::string(argv[i]) + "\n");
  } else if (mode == "env") {
    for (const std::string& entry : EnvironmentEntries()) Write(entry + "\n");
  } else if (mode == "cwd") {
    Write(std::filesystem::current_path().generic_string() + "\n");
  } else if (mode == "tree") {  // prints its pid, starts a sleeper that prints its pid, sleeps
    WritePid();
    if (!StartSelf("sleeper")) return 3;
    SleepMs(60000);
  } else if (mode == "grouptree") {  // as "tree", but the sleeper leads a group of its own
    if (!StartSelfInOwnGroup("sleeper")) return 3;
    WritePid();
    SleepMs(60000);
  } else if (mode == "sleeper") {  // lets go of the output, so only a kill of the tree ends it soon
    WritePid();
    ReleaseOutput();
    SleepMs(60000);
  } else if (mode == "orphan") {  // runs a sleeper through the launcher's runner, then dies at once
    const std::wstring self = L"\"" + launcher::RunningExecutablePath().wstring() + L"\" sleeper";
    KeepOutputFromChildren();  // so our reader waits for us alone, not for the sleeper
    launcher::RunProcess(self, {}, {}, DieOnSleeperPid, {});
    return 3;
  } else if (mode == "grouporphan") {  // runs a grouptree through the runner, then dies at once
    const std::wstring self = L"\"" + launcher::RunningExecutablePath().wstring() + L"\" grouptree";
    KeepOutputFromChildren();
    launcher::RunProcess(self, {}, {}, DieOnTwoPids, {});
    return 3;
  } else if (mode == "hold") {  // ends at once, leaving a process that still holds the output
    if (!StartSelf("late")) return 3;
  } else if (mode == "lock" && argc > 2) {  // holds the install folder's lock, as a build does, until killed
    launcher::InstallFolderLock lock;
    if (lock.Take(std::filesystem::path(argv[2])).outcome != launcher::InstallFolderLock::Outcome::Taken) {
      Write("not locked\n");
      return 3;
    }
    Write("locked\n");
    SleepMs(60000);
  } else if (mode == "holdfile" && argc > 3) {  // holds an existing file with no sharing for N ms
    const bool held = HoldFile(argv[2], [&] {
      // When the hold began, in the system clock's microseconds, which the test reads too.
      const auto began =
          std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch());
      Write("held " + std::to_string(began.count()) + "\n");
      SleepMs(std::atoi(argv[3]));
    });
    if (!held) {
      Write("not held\n");
      return 3;
    }
  } else if (mode == "late") {
    SleepMs(500);
    Write("late\n");
  } else {
    std::fprintf(stderr, "orvane_test_child: unknown mode\n");
    return 2;
  }
  return 0;
}

}  // namespace
}  // namespace test_child

int main(int argc, char** argv) {
  test_child::PrepareOutput();
  if (test_child::IsStandIn()) return test_child::RunAsStandIn(argc, argv);
  return test_child::Run(argc, argv);
}
