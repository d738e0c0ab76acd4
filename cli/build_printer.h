// How orvane-cli build shows a run: "step N/6 TITLE: STATE" on stdout whenever a row's state
// changes (with " - " and the detail when it ends Skipped or Failed), every log line as it is
// logged, and, when stderr is a terminal, the running row's detail as one line that keeps
// rewriting itself.
#ifndef ORVANE_CLI_BUILD_PRINTER_H
#define ORVANE_CLI_BUILD_PRINTER_H

#include <array>
#include <cstdio>
#include <mutex>
#include <string>

#include "launcher/pipeline/pipeline.h"

namespace cli {

class BuildPrinter final : public launcher::PipelineObserver {
 public:
  BuildPrinter(std::FILE* out, std::FILE* status, bool status_is_terminal);

  void RowChanged(std::size_t index, const launcher::StepStatus& row) override;
  void LineLogged(const std::string& line) override;

  // Removes the self-updating line, so that what follows starts on a clean line.
  void ClearStatus();

 private:
  void ClearStatusLocked();

  std::FILE* out_;
  std::FILE* status_;
  bool status_is_terminal_;
  std::mutex lock_;  // the worker and a tool's output reader print at the same time
  std::array<launcher::StepState, launcher::kStepCount> printed_{};
  std::size_t status_width_ = 0;  // characters of the self-updating line now on screen
};

// The text of the "step" line for a row, without its line end.
std::string StepLine(std::size_t index, const launcher::StepStatus& row);

}  // namespace cli

#endif
