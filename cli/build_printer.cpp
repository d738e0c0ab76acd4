/*
 * Prints build progress to two streams: lasting lines go to out_, the self-rewriting line to
 * status_. One mutex puts calls from several threads in turn, and lasting output first wipes the
 * status line. printed_ remembers the last state of each row, which tells a change from mere
 * progress.
 */
#include "cli/build_printer.h"

namespace cli {
namespace {

const char* StateName(launcher::StepState state) {
  switch (state) {
    case launcher::StepState::Pending:
      return "Pending";
    case launcher::StepState::Running:
      return "Running";
    case launcher::StepState::Done:
      return "Done";
    case launcher::StepState::Skipped:
      return "Skipped";
    case launcher::StepState::Failed:
      return "Failed";
  }
  return "";
}

std::string StatusText(const launcher::StepStatus& row) {
  std::string text = row.title + ": " + row.detail;
  // Progress outside 0 to 1, such as -1, gives no percentage. The cast cuts: 0.125 becomes 12 %.
  if (row.progress >= 0.0f && row.progress <= 1.0f) {
    char percent[16];
    std::snprintf(percent, sizeof(percent), " (%d %%)", static_cast<int>(row.progress * 100.0f));
    text += percent;
  }
  return text;
}

}  // namespace

std::string StepLine(std::size_t index, const launcher::StepStatus& row) {
  std::string line = "step " + std::to_string(index + 1) + "/" + std::to_string(launcher::kStepCount) + " " +
                     row.title + ": " + StateName(row.state);
  const bool ended_with_reason = row.state == launcher::StepState::Skipped || row.state == launcher::StepState::Failed;
  if (ended_with_reason && !row.detail.empty()) line += " - " + row.detail;
  return line;
}

BuildPrinter::BuildPrinter(std::FILE* out, std::FILE* status, bool status_is_terminal)
    : out_(out), status_(status), status_is_terminal_(status_is_terminal) {
  // A row first reported as Pending prints no step line, as that is no change.
  printed_.fill(launcher::StepState::Pending);
}

void BuildPrinter::RowChanged(std::size_t index, const launcher::StepStatus& row) {
  std::lock_guard<std::mutex> guard(lock_);
  if (index >= printed_.size()) return;
  if (row.state != printed_[index]) {
    printed_[index] = row.state;
    ClearStatusLocked();
    std::fprintf(out_, "%s\n", StepLine(index, row).c_str());
    std::fflush(out_);
    return;
  }
  if (!status_is_terminal_ || row.state != launcher::StepState::Running || row.detail.empty()) return;
  // One line rewritten in place: back to its start, the new text, spaces over what is left of
  // the old one. No terminal escapes, so a Windows console shows it as well.
  const std::string text = StatusText(row);
  std::fputc('\r', status_);
  std::fputs(text.c_str(), status_);
  // If the old text had 40 characters and the new one has 37, three spaces cover the rest.
  for (std::size_t i = text.size(); i < status_width_; ++i) std::fputc(' ', status_);
  std::fflush(status_);
  status_width_ = text.size();
}

void BuildPrinter::LineLogged(const std::string& line) {
  std::lock_guard<std::mutex> guard(lock_);
  ClearStatusLocked();
  std::fprintf(out_, "%s\n", line.c_str());
  std::fflush(out_);
}

void BuildPrinter::ClearStatus() {
  std::lock_guard<std::mutex> guard(lock_);
  ClearStatusLocked();
}

// The caller must hold lock_. std::mutex is not recursive, so a method that already holds it must
// call this one and not ClearStatus.
void BuildPrinter::ClearStatusLocked() {
  // A width of 0 means that no status text is on screen, so status_ gets no stray characters when
  // it is not a terminal.
  if (status_width_ == 0) return;
  std::fputc('\r', status_);
  for (std::size_t i = 0; i < status_width_; ++i) std::fputc(' ', status_);
  std::fputc('\r', status_);
  std::fflush(status_);
  status_width_ = 0;
}

}  // namespace cli
