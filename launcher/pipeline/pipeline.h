// The build: six steps run in order on one worker thread, the rows and log the screens copy
// every frame, and the build log file in the install folder.
#ifndef ORVANE_LAUNCHER_PIPELINE_PIPELINE_H
#define ORVANE_LAUNCHER_PIPELINE_PIPELINE_H

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "launcher/pipeline/build_log_file.h"
#include "launcher/pipeline/install_folder_lock.h"
#include "launcher/pipeline/step_status.h"
#include "launcher/steps/build_request.h"
#include "launcher/steps/step_reporter.h"
#include "launcher/steps/step_services.h"

namespace launcher {

class Pipeline;

// Hears of every change to a row and every logged line as it happens, on the thread that made it
// (the worker, or a tool's output reader), after the pipeline's lock is released. orvane-cli
// prints a build this way; the window polls the copies instead.
class PipelineObserver {
 public:
  virtual void RowChanged(std::size_t index, const StepStatus& row) = 0;
  virtual void LineLogged(const std::string& line) = 0;

 protected:
  ~PipelineObserver() = default;
};

// One step of a build: returns true to continue, false to stop.
using StepFunction = std::function<bool(Pipeline&, const BuildRequest&)>;
using StepTable = std::array<StepFunction, kStepCount>;

class Pipeline final : public StepReporter {
 public:
  Pipeline();                                // the six real steps with the real services
  explicit Pipeline(StepServices services);  // the six real steps with the caller's services
  explicit Pipeline(StepTable steps);        // steps of the caller's choice (tests)
  ~Pipeline();
  Pipeline(const Pipeline&) = delete;
  Pipeline& operator=(const Pipeline&) = delete;

  // UI thread.
  void Start(const BuildRequest& request);
  void Reset();
  std::vector<StepStatus> CopySteps() const;
  std::vector<std::string> CopyLogTail(std::size_t n) const;
  std::string CopyError() const;
  // Read after `finished` is set.
  const std::filesystem::path& GameExe() const { return game_exe_; }
  const std::filesystem::path& LogPath() const { return log_path_; }
  // The request of the last Start, for running the same build again (UI thread).
  const BuildRequest& LastRequest() const { return last_request_; }

  // Set before Start and kept until the run has ended; null for none.
  void SetObserver(PipelineObserver* observer);
  // What the install folder's lock is taken through (tests); set before Start.
  void SetFolderLockCalls(InstallFolderLock::Calls calls) { folder_lock_ = InstallFolderLock(std::move(calls)); }

  // Reporter operations for the steps (worker thread, or a tool's output reader).
  void SetRunning(std::size_t index) override;
  using StepReporter::SetDetail;
  void SetDetail(std::size_t index, const std::string& text, float progress, const WorkAmount& work) override;
  void SetState(std::size_t index, StepState state) override;
  void MarkSkipped(std::size_t index, const std::string& text) override;
  void Fail(std::size_t index, const std::string& message) override;
  void Log(const std::string& line) override;
  bool IsCancelled() const override { return cancel_requested.load(); }
  void SetGameExe(const std::filesystem::path& exe) override { game_exe_ = exe; }
  bool CleanRetry() const override { return clean_retry_; }
  void SetCleanRetry(bool retrying) override { clean_retry_ = retrying; }

  // The six step operations: each runs its row of the step table (launcher/steps/all_steps.h)
  // with this pipeline as reporter and the pipeline's services.
  bool Toolchain(const BuildRequest& request);
  bool Game(const BuildRequest& request);
  bool ApplyTitleUpdate(const BuildRequest& request);
  bool AddDlc(const BuildRequest& request);
  bool Build(const BuildRequest& request);
  bool Install(const BuildRequest& request);

  std::atomic<bool> cancel_requested{false};
  std::atomic<bool> running{false};
  std::atomic<bool> finished{false};
  std::atomic<bool> succeeded{false};

 private:
  static StepTable RealSteps();
  bool RunTableStep(StepIndex step, const BuildRequest& request);
  Pipeline(StepTable steps, StepServices services);
  void RunAll(BuildRequest request);
  bool RunStep(std::size_t index, const BuildRequest& request);
  void OpenLogFile(const std::filesystem::path& install_dir);
  void FinishRun(bool all_steps_passed);
  void RefuseRun(const std::string& reason);
  void StartFailed();
  void ResetRows();
  template <typename Change>
  void ChangeRow(std::size_t index, Change change);
  void JoinWorker();

  mutable std::mutex lock_;
  std::vector<StepStatus> steps_;
  std::vector<std::string> log_lines_;
  std::string error_;
  bool failed_before_cancel_ = false;  // this run's Fail came before any cancel; FinishRun reads and clears it
  std::filesystem::path game_exe_;
  bool clean_retry_ = false;
  std::filesystem::path log_path_;
  BuildRequest last_request_;
  std::thread worker_;
  StepTable step_functions_;
  StepServices services_;
  UniqueFile log_file_;
  InstallFolderLock folder_lock_;         // held by the worker for the whole of its run
  PipelineObserver* observer_ = nullptr;  // open from the start of a run until the next run or destruction
};

}  // namespace launcher

#endif
