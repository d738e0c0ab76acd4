#include "launcher/pipeline/pipeline.h"

#include <exception>
#include <system_error>
#include <utility>

#include "launcher/platform/utf8.h"
#include "launcher/steps/all_steps.h"

namespace launcher {
namespace {

constexpr const char* kCancelledText = "The build was cancelled. Press Build to continue where it stopped.";
constexpr const char* kWorkerFailedText = "The build could not be started. Press Build to try again.";

// The in-memory log keeps at most this many lines and drops the oldest in blocks, so that a tool
// printing without end costs one erase per thousand lines rather than one per line.
constexpr std::size_t kMaxLogLines = 4000;
constexpr std::size_t kLogTrimLines = 1000;

std::vector<StepStatus> FreshRows() {
  std::vector<StepStatus> rows(kStepCount);
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].title = StepTitle(static_cast<StepIndex>(i));
  return rows;
}

}  // namespace

StepTable Pipeline::RealSteps() {
  return {
      [](Pipeline& p, const BuildRequest& r) { return p.Toolchain(r); },
      [](Pipeline& p, const BuildRequest& r) { return p.Game(r); },
      [](Pipeline& p, const BuildRequest& r) { return p.ApplyTitleUpdate(r); },
      [](Pipeline& p, const BuildRequest& r) { return p.AddDlc(r); },
      [](Pipeline& p, const BuildRequest& r) { return p.Build(r); },
      [](Pipeline& p, const BuildRequest& r) { return p.Install(r); },
  };
}

Pipeline::Pipeline() : Pipeline(RealSteps(), RealStepServices()) {}

Pipeline::Pipeline(StepServices services) : Pipeline(RealSteps(), std::move(services)) {}

// Steps of the caller's own never reach the services; the real ones stay in place so that a
// table mixing both still runs against the real world.
Pipeline::Pipeline(StepTable steps) : Pipeline(std::move(steps), RealStepServices()) {}

Pipeline::Pipeline(StepTable steps, StepServices services)
    : steps_(FreshRows()), step_functions_(std::move(steps)), services_(std::move(services)) {}

bool Pipeline::RunTableStep(StepIndex step, const BuildRequest& request) {
  return kAllSteps[step](request, *this, services_);
}

bool Pipeline::Toolchain(const BuildRequest& request) { return RunTableStep(kToolchainStep, request); }
bool Pipeline::Game(const BuildRequest& request) { return RunTableStep(kGameStep, request); }
bool Pipeline::ApplyTitleUpdate(const BuildRequest& request) { return RunTableStep(kTitleUpdateStep, request); }
bool Pipeline::AddDlc(const BuildRequest& request) { return RunTableStep(kDlcStep, request); }
bool Pipeline::Build(const BuildRequest& request) { return RunTableStep(kBuildStep, request); }
bool Pipeline::Install(const BuildRequest& request) { return RunTableStep(kInstallStep, request); }

Pipeline::~Pipeline() {
  cancel_requested = true;
  JoinWorker();
}  // log_file_ closes with the members, after the worker has ended

void Pipeline::Start(const BuildRequest& request) {
  if (running) return;
  last_request_ = request;
  JoinWorker();
  ResetRows();
  {
    std::lock_guard<std::mutex> guard(lock_);
    log_lines_.clear();
    error_.clear();
  }
  game_exe_.clear();     // a run that fails before the install step has no game to play
  clean_retry_ = false;  // each run has its own one clean retry, whatever the last one left
  cancel_requested = false;
  finished = false;
  succeeded = false;
  running = true;
  try {
    worker_ = std::thread([this, request]() mutable { RunAll(std::move(request)); });
  } catch (const std::system_error&) {
    StartFailed();
  }
}

void Pipeline::Reset() {
  if (running) return;
  JoinWorker();
  ResetRows();
  finished = false;
  succeeded = false;
}

std::vector<StepStatus> Pipeline::CopySteps() const {
  std::lock_guard<std::mutex> guard(lock_);
  return steps_;
}

std::vector<std::string> Pipeline::CopyLogTail(std::size_t n) const {
  std::lock_guard<std::mutex> guard(lock_);
  const std::size_t count = n < log_lines_.size() ? n : log_lines_.size();
  return std::vector<std::string>(log_lines_.end() - static_cast<std::ptrdiff_t>(count), log_lines_.end());
}

std::string Pipeline::CopyError() const {
  std::lock_guard<std::mutex> guard(lock_);
  return error_;
}

void Pipeline::SetRunning(std::size_t index) {
  ChangeRow(index, [](StepStatus& row) {
    row.state = StepState::Running;
    row.progress = -1.0f;
    row.detail.clear();
    row.work = WorkAmount{};
  });
}

void Pipeline::SetDetail(std::size_t index, const std::string& text, float progress, const WorkAmount& work) {
  ChangeRow(index, [&](StepStatus& row) {
    row.detail = text;
    row.progress = progress;
    row.work = work;
  });
}

void Pipeline::SetState(std::size_t index, StepState state) {
  ChangeRow(index, [&](StepStatus& row) {
    row.state = state;
    if (state == StepState::Done) row.progress = 1.0f;
  });
}

void Pipeline::MarkSkipped(std::size_t index, const std::string& text) {
  ChangeRow(index, [&](StepStatus& row) {
    row.detail = text;
    row.progress = 1.0f;
    row.state = StepState::Skipped;
  });
}

void Pipeline::Fail(std::size_t index, const std::string& message) {
  Log("ERROR: " + message);
  {
    std::lock_guard<std::mutex> guard(lock_);
    error_ = message;
    if (!cancel_requested) failed_before_cancel_ = true;
  }
  ChangeRow(index, [&](StepStatus& row) {
    row.state = StepState::Failed;
    row.detail = message;
  });
}

void Pipeline::SetObserver(PipelineObserver* observer) { observer_ = observer; }

// The observer hears of the change after the lock is released: it may take its own locks (to
// print, say) without ever holding them together with this one.
template <typename Change>
void Pipeline::ChangeRow(std::size_t index, Change change) {
  StepStatus copy;
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (index >= steps_.size()) return;
    change(steps_[index]);
    if (observer_ == nullptr) return;
    copy = steps_[index];
  }
  observer_->RowChanged(index, copy);
}

void Pipeline::Log(const std::string& line) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    log_lines_.push_back(line);
    if (log_lines_.size() > kMaxLogLines) {
      log_lines_.erase(log_lines_.begin(), log_lines_.begin() + static_cast<std::ptrdiff_t>(kLogTrimLines));
    }
    if (log_file_) {
      std::fwrite(line.data(), 1, line.size(), log_file_.get());
      std::fputc('\n', log_file_.get());
      std::fflush(log_file_.get());
    }
  }
  if (observer_ != nullptr) observer_->LineLogged(line);
}

void Pipeline::RunAll(BuildRequest request) {
  std::error_code ignored;
  std::filesystem::create_directories(request.install_dir, ignored);
  // Before the log is opened, so a run refused here leaves the other run's log as it is, and a
  // folder that cannot be written is refused before anything tries to.
  const InstallFolderLock::Result lock = folder_lock_.Take(request.install_dir);
  if (lock.outcome == InstallFolderLock::Outcome::Refused) {
    RefuseRun(lock.refusal);
    return;
  }
  OpenLogFile(request.install_dir);
  Log("Orvane launcher build log");
  Log("Install folder: " + PathToUtf8(request.install_dir));
  if (lock.outcome == InstallFolderLock::Outcome::NoLocksHere) Log(kNoLocksText);

  bool all_passed = true;
  for (std::size_t index = 0; index < kStepCount && all_passed; ++index) {
    all_passed = RunStep(index, request);
  }
  FinishRun(all_passed);
  // After the closing line: the next run, in whatever process, may empty the log once this is let go.
  folder_lock_.Release();
}

// The worker is a thread boundary: a step that throws (a file system error, running out of
// memory) fails its own row instead of ending the launcher.
bool Pipeline::RunStep(std::size_t index, const BuildRequest& request) {
  try {
    return step_functions_[index](*this, request);
  } catch (const std::exception& error) {
    Fail(index, std::string("This step stopped because of an unexpected error: ") + error.what());
  } catch (...) {
    Fail(index, "This step stopped because of an unexpected error.");
  }
  return false;
}

void Pipeline::OpenLogFile(const std::filesystem::path& install_dir) {
  log_path_ = install_dir / kBuildLogName;
  std::lock_guard<std::mutex> guard(lock_);
  log_file_ = nullptr;                    // the last run's file is closed before the same path is truncated
  log_file_ = OpenBuildLog(install_dir);  // none: the run keeps the in-memory log only
}

void Pipeline::FinishRun(bool all_steps_passed) {
  {
    // A step that failed before the player pressed Cancel keeps its own message: the player would
    // otherwise build again and fail the same way without ever reading why. A failure reported
    // after the cancel is the cancel's own echo (a download or a tool that was stopped), and the
    // run says it was cancelled.
    std::lock_guard<std::mutex> guard(lock_);
    const bool failed_before_cancel = std::exchange(failed_before_cancel_, false);
    if (!all_steps_passed && cancel_requested && !failed_before_cancel) error_ = kCancelledText;
  }
  // The UI reads these without the lock: by the time it sees `running` false, `succeeded` and
  // `finished` already tell the outcome.
  succeeded = all_steps_passed;
  finished = true;
  running = false;
  Log(all_steps_passed ? "Done." : "Stopped.");
}

// Another run holds the folder, or it cannot be locked: nothing of this one touches it. The rows
// stay as Start left them, and the last run's log file is closed unwritten, since another run may
// have emptied it for its own.
void Pipeline::RefuseRun(const std::string& reason) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    log_file_ = nullptr;
  }
  Log("ERROR: " + reason);
  {
    std::lock_guard<std::mutex> guard(lock_);
    error_ = reason;
  }
  succeeded = false;
  finished = true;
  running = false;
  Log("Stopped.");
}

// No worker means no run: end it at once so the window does not wait for a build that never
// began.
void Pipeline::StartFailed() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    log_file_ = nullptr;  // the file belongs to the last run; this one never opened its own
  }
  Log("ERROR: " + std::string(kWorkerFailedText));
  Log("Stopped.");
  {
    std::lock_guard<std::mutex> guard(lock_);
    error_ = kWorkerFailedText;
  }
  succeeded = false;
  finished = true;
  running = false;
}

void Pipeline::ResetRows() {
  std::vector<StepStatus> rows = FreshRows();
  std::lock_guard<std::mutex> guard(lock_);
  steps_ = std::move(rows);
}

void Pipeline::JoinWorker() {
  if (worker_.joinable()) worker_.join();
}

}  // namespace launcher
