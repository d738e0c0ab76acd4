// What a build step reports through: its row, the build log and the cancel request. The pipeline
// is the real reporter; step tests may use a pipeline that never starts a run or a recorder of
// their own.
#ifndef ORVANE_LAUNCHER_STEPS_STEP_REPORTER_H
#define ORVANE_LAUNCHER_STEPS_STEP_REPORTER_H

#include <cstddef>
#include <filesystem>
#include <string>

#include "launcher/platform/callbacks.h"
#include "launcher/steps/step_index.h"
#include "launcher/steps/work_amount.h"

namespace launcher {

// Every operation may be called from the worker or from a tool's output reader at the same time;
// implementations lock what they change.
class StepReporter {
 public:
  virtual void SetRunning(std::size_t index) = 0;  // Running, indeterminate, no detail
  // The detail with the work it counts (a download's bytes, the compile's steps); a detail set
  // without one counts nothing.
  virtual void SetDetail(std::size_t index, const std::string& text, float progress, const WorkAmount& work) = 0;
  void SetDetail(std::size_t index, const std::string& text, float progress) {
    SetDetail(index, text, progress, WorkAmount{});
  }
  virtual void SetState(std::size_t index, StepState state) = 0;  // Done also fills the progress
  virtual void MarkSkipped(std::size_t index, const std::string& text) = 0;
  // Logs "ERROR: " + message, fails the row with it and makes it the run's error text.
  virtual void Fail(std::size_t index, const std::string& message) = 0;
  virtual void Log(const std::string& line) = 0;
  virtual bool IsCancelled() const = 0;

  // Build state a step leaves for the screens and for itself.
  virtual void SetGameExe(const std::filesystem::path& exe) = 0;  // the Play button's program
  virtual bool CleanRetry() const = 0;                            // the compile step's one clean retry
  virtual void SetCleanRetry(bool retrying) = 0;

 protected:
  ~StepReporter() = default;
};

// The reporter's cancel request as the callback tools, downloads and hashing take.
inline CancelFn CancelOf(const StepReporter& report) {
  return [&report] { return report.IsCancelled(); };
}

}  // namespace launcher

#endif
