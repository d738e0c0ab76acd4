// Windows: every tool starts suspended, joins the launcher's one kill-on-close job and only then
// runs, so everything it starts belongs to the job too and dies with the launcher.
#include <windows.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "launcher/platform/unique_handle_win32.h"
#include "launcher/tools/line_splitter.h"
#include "launcher/tools/process.h"
#include "launcher/tools/process_taskkill_win32.h"

namespace launcher {
namespace {

constexpr DWORD kWaitSliceMs = 200;
constexpr int kJobPolls = 100;
constexpr DWORD kJobPollMs = 100;
constexpr DWORD kExitWaitMs = 10000;
constexpr DWORD kReadChunk = 4096;
constexpr DWORD kCreationFlags = CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT | CREATE_SUSPENDED;

// Created once and never closed by us: the system closes it when the launcher ends, and that close
// is what kills every tool still running. Null when the job could not be created.
HANDLE LauncherJob() {
  static const HANDLE job = [] {
    const HANDLE created = CreateJobObjectW(nullptr, nullptr);
    if (created != nullptr) {
      JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
      limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
      // Without the limit the job still lets a cancel end the whole tree, so a failure is ignored.
      SetInformationJobObject(created, JobObjectExtendedLimitInformation, &limits, sizeof(limits));
    }
    return created;
  }();
  return job;
}

// A pipe's write end is inheritable from its creation until our copy is closed after
// CreateProcessW. Two runs starting at once on different threads would otherwise each inherit the
// other's write end, and each reader would wait for the other run's tool to end.
std::mutex& InheritableHandlesLock() {
  static std::mutex lock;
  return lock;
}

// Each entry followed by one NUL, then one more NUL; empty when the child inherits ours.
std::vector<wchar_t> EnvironmentBlock(const std::vector<std::wstring>& environment) {
  std::vector<wchar_t> block;
  if (environment.empty()) return block;
  for (const std::wstring& entry : environment) {
    block.insert(block.end(), entry.begin(), entry.end());
    block.push_back(L'\0');
  }
  block.push_back(L'\0');
  return block;
}

struct Child {
  UniqueHandle process;
  UniqueHandle thread;
  UniqueHandle read_end;
  DWORD id = 0;
  bool in_job = false;
};

// Steps 1 to 6 of a run: pipe, hidden suspended process, job, resume. False when nothing started.
bool StartChild(const std::wstring& command_line, const std::filesystem::path& working_dir,
                const std::vector<std::wstring>& environment, Child& child) {
  std::lock_guard<std::mutex> hold(InheritableHandlesLock());
  SECURITY_ATTRIBUTES inherit{};
  inherit.nLength = sizeof(inherit);
  inherit.bInheritHandle = TRUE;
  UniqueHandle write_end;
  if (!CreatePipe(child.read_end.Put(), write_end.Put(), &inherit, 0)) return false;
  SetHandleInformation(child.read_end.Get(), HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = write_end.Get();
  startup.hStdError = write_end.Get();

  std::vector<wchar_t> block = EnvironmentBlock(environment);
  std::wstring writable_line = command_line;  // CreateProcessW may write into its command line
  const std::wstring& folder = working_dir.native();
  PROCESS_INFORMATION info{};
  const BOOL created = CreateProcessW(nullptr, writable_line.data(), nullptr, nullptr, TRUE, kCreationFlags,
                                      block.empty() ? nullptr : block.data(), folder.empty() ? nullptr : folder.c_str(),
                                      &startup, &info);
  write_end.Reset();  // the child holds its own copy; ours would keep the reader waiting forever
  if (!created) {
    child.read_end.Reset();
    return false;
  }
  child.process.Reset(info.hProcess);
  child.thread.Reset(info.hThread);
  child.id = info.dwProcessId;
  const HANDLE job = LauncherJob();
  child.in_job = job != nullptr && AssignProcessToJobObject(job, info.hProcess);
  ResumeThread(info.hThread);
  return true;
}

void ReadLines(HANDLE read_end, const LogLineFn& on_line) {
  LineSplitter splitter;
  char chunk[kReadChunk];
  DWORD got = 0;
  while (ReadFile(read_end, chunk, kReadChunk, &got, nullptr) && got > 0) splitter.Feed(chunk, got, on_line);
  splitter.Finish(on_line);
}

void TerminateJobAndWait(HANDLE job) {
  TerminateJobObject(job, 1);
  for (int poll = 0; poll < kJobPolls; ++poll) {
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting{};
    if (!QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &accounting, sizeof(accounting),
                                   nullptr) ||
        accounting.ActiveProcesses == 0) {
      return;
    }
    Sleep(kJobPollMs);
  }
}

void Stop(const Child& child) {
  if (child.in_job) {
    TerminateJobAndWait(LauncherJob());
  } else {
    TaskkillTree(child.id);  // without the job we cannot reach the tool's own children ourselves
  }
  WaitForSingleObject(child.process.Get(), kExitWaitMs);
}

}  // namespace

int RunProcess(const std::wstring& command_line, const std::filesystem::path& working_dir,
               const std::vector<std::wstring>& environment, const LogLineFn& on_line, const CancelFn& cancel) {
  Child child;
  if (!StartChild(command_line, working_dir, environment, child)) return -1;
  const LogLineFn sink = on_line ? on_line : [](const std::string&) {};
  std::thread reader(ReadLines, child.read_end.Get(), std::cref(sink));

  bool cancelled = false;
  while (WaitForSingleObject(child.process.Get(), kWaitSliceMs) == WAIT_TIMEOUT) {
    if (Cancelled(cancel)) {
      cancelled = true;
      Stop(child);
      break;
    }
  }

  DWORD exit_code = 1;
  if (!GetExitCodeProcess(child.process.Get(), &exit_code)) exit_code = 1;
  child.process.Reset();
  child.thread.Reset();
  reader.join();  // ends when the last process holding the write end has closed it
  child.read_end.Reset();
  return cancelled ? -1 : static_cast<int>(exit_code);
}

}  // namespace launcher
