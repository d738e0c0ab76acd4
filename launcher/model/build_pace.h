// The build screen's time line: how long the running build has taken, and, once the current
// download or compile has a rate measured over ten seconds, about how long it has left.
#ifndef ORVANE_LAUNCHER_MODEL_BUILD_PACE_H
#define ORVANE_LAUNCHER_MODEL_BUILD_PACE_H

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "launcher/pipeline/step_status.h"

namespace launcher {

class BuildPace {
 public:
  using Clock = std::chrono::steady_clock;

  // The rate is taken over this much of the latest work.
  static constexpr std::chrono::seconds kRateWindow{10};

  // Every frame the build screen shows: whether a build runs, and its rows. A build that is not
  // running forgets everything; the next one starts its clock when it is first seen.
  void Observe(bool running, const std::vector<StepStatus>& steps, Clock::time_point now);

  // "%d min elapsed" (whole minutes rounded up), followed by " · about %d min left for this
  // download" or "... for this step" while a rate is known; empty while no build runs.
  std::string Line(Clock::time_point now) const;

 private:
  struct Sample {
    Clock::time_point at;
    std::uint64_t done = 0;
  };
  // The work being measured: which step, and what it counts.
  struct Measured {
    std::size_t step = 0;
    WorkAmount work;
  };

  void Forget();
  void Measure(std::size_t step, const WorkAmount& work, Clock::time_point now);
  std::optional<double> SecondsLeft(Clock::time_point now) const;

  std::optional<Clock::time_point> started_;
  std::optional<Measured> measured_;
  std::deque<Sample> samples_;  // oldest first; the first is the latest at or before now - kRateWindow
};

}  // namespace launcher

#endif
