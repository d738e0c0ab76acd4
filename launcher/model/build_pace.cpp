/*
 * Turns repeated progress observations of a build into a line with the elapsed time and, when the
 * rate is known, the time left. Observe must be called as the build proceeds: it keeps the start
 * time and a sliding window of samples, from which SecondsLeft derives a rate and Line the text.
 */
#include "launcher/model/build_pace.h"

#include <cmath>
#include <cstdio>

#include "launcher/model/screen_routing.h"

namespace launcher {
namespace {

// 60 seconds give 1 and 61 give 2.
int MinutesRoundedUp(double seconds) { return static_cast<int>(std::ceil(seconds / 60.0)); }

}  // namespace

void BuildPace::Forget() {
  started_.reset();
  measured_.reset();
  samples_.clear();
}

void BuildPace::Observe(bool running, const std::vector<StepStatus>& steps, Clock::time_point now) {
  if (!running) {
    Forget();
    return;
  }
  if (!started_) started_ = now;
  const std::optional<std::size_t> current = CurrentStep(steps);
  // Work that can't be measured drops the samples but keeps the start time, so the elapsed part
  // goes on.
  if (!current || steps[*current].work.unit == WorkUnit::None || steps[*current].work.total == 0) {
    measured_.reset();
    samples_.clear();
    return;
  }
  Measure(*current, steps[*current].work, now);
}

void BuildPace::Measure(std::size_t step, const WorkAmount& work, Clock::time_point now) {
  // Another step, another download (another total) or a count that went back is new work: its
  // rate starts from nothing.
  const bool same_work = measured_ && measured_->step == step && measured_->work.unit == work.unit &&
                         measured_->work.total == work.total && measured_->work.done <= work.done;
  // Clearing when the count goes back also keeps the later subtraction from the base from going
  // below zero.
  if (!same_work) samples_.clear();
  measured_ = Measured{step, work};
  // An unchanged count adds no sample. In a stall the window shrinks to the last sample, the rate
  // becomes 0 and the estimate disappears.
  if (samples_.empty() || samples_.back().done != work.done) samples_.push_back(Sample{now, work.done});
  // Keep one sample at or before the window's start, the base the rate is measured from.
  while (samples_.size() > 1 && samples_[1].at <= now - kRateWindow) samples_.pop_front();
}

std::optional<double> BuildPace::SecondsLeft(Clock::time_point now) const {
  if (!measured_ || samples_.empty()) return std::nullopt;
  const Sample& base = samples_.front();
  if (base.at > now - kRateWindow) return std::nullopt;  // less than ten seconds measured so far
  const WorkAmount& work = measured_->work;
  const double seconds = std::chrono::duration<double>(now - base.at).count();
  // With 20 done at the base 10 seconds ago, 70 now and a total of 170, the rate is 5 per second
  // and 20 seconds are left.
  const double rate = static_cast<double>(work.done - base.done) / seconds;
  if (rate <= 0 || work.done >= work.total) return std::nullopt;
  return static_cast<double>(work.total - work.done) / rate;
}

std::string BuildPace::Line(Clock::time_point now) const {
  if (!started_) return {};
  char line[128];
  const double elapsed = std::chrono::duration<double>(now - *started_).count();
  int length = std::snprintf(line, sizeof(line), "%d min elapsed", MinutesRoundedUp(elapsed));
  if (const std::optional<double> left = SecondsLeft(now)) {
    const char* what = measured_->work.unit == WorkUnit::Bytes ? "download" : "step";
    // Appends at the end of the first part, within the space that remains.
    std::snprintf(line + length, sizeof(line) - static_cast<std::size_t>(length),
                  " \xC2\xB7 about %d min left for this %s", MinutesRoundedUp(*left), what);
  }
  return line;
}

}  // namespace launcher
