#include "launcher/model/build_pace.h"

#include <gtest/gtest.h>

namespace launcher {
namespace {

using Clock = BuildPace::Clock;
using std::chrono::seconds;

// The six rows with the step at `running` counting `work`.
std::vector<StepStatus> RunningRows(std::size_t running, WorkAmount work) {
  std::vector<StepStatus> rows(6);
  for (std::size_t i = 0; i < running; ++i) rows[i].state = StepState::Done;
  rows[running].state = StepState::Running;
  rows[running].work = work;
  return rows;
}

WorkAmount Bytes(std::uint64_t done, std::uint64_t total) { return {WorkUnit::Bytes, done, total}; }
WorkAmount Compiled(std::uint64_t done, std::uint64_t total) { return {WorkUnit::CompileSteps, done, total}; }

const char* const kDot = " \xC2\xB7 ";

TEST(BuildPace, ElapsedMinutesAreRoundedUpAndNothingShowsWithoutARun) {
  const Clock::time_point start{};
  BuildPace pace;
  EXPECT_EQ(pace.Line(start), "");
  pace.Observe(true, RunningRows(0, {}), start);
  EXPECT_EQ(pace.Line(start), "0 min elapsed");
  EXPECT_EQ(pace.Line(start + seconds(1)), "1 min elapsed");
  EXPECT_EQ(pace.Line(start + seconds(60)), "1 min elapsed");
  EXPECT_EQ(pace.Line(start + seconds(61)), "2 min elapsed");
  pace.Observe(false, RunningRows(0, {}), start + seconds(70));  // the run ended
  EXPECT_EQ(pace.Line(start + seconds(70)), "");
  pace.Observe(true, RunningRows(0, {}), start + seconds(100));  // the next one starts afresh
  EXPECT_EQ(pace.Line(start + seconds(130)), "1 min elapsed");
}

// What a run shows after the given frames: each frame is a time and the current step's work.
struct Frame {
  int at;  // seconds after the start
  std::size_t step;
  WorkAmount work;
};

std::string LineAfter(const std::vector<Frame>& frames) {
  BuildPace pace;
  for (const Frame& f : frames) pace.Observe(true, RunningRows(f.step, f.work), Clock::time_point{} + seconds(f.at));
  return pace.Line(Clock::time_point{} + seconds(frames.back().at));
}

TEST(BuildPace, TimeLeftShowsOnceTenSecondsOfRateAreKnown) {
  const std::string elapsed = "1 min elapsed";
  struct Case {
    const char* what;
    std::vector<Frame> frames;
    std::string line;
  };
  const Case cases[] = {
      {"a download, 9 s in", {{0, 0, Bytes(0, 900)}, {9, 0, Bytes(90, 900)}}, elapsed},
      // 100 bytes in 10 s, 800 left: 80 s, 2 min rounded up.
      {"a download, 10 s in",
       {{0, 0, Bytes(0, 900)}, {10, 0, Bytes(100, 900)}},
       elapsed + kDot + "about 2 min left for this download"},
      // The rate is of the last 10 s only: fast at first, slow now.
      {"a download that slowed",
       {{0, 0, Bytes(0, 100000)}, {20, 0, Bytes(90000, 100000)}, {40, 0, Bytes(90100, 100000)}},
       elapsed + kDot + "about 33 min left for this download"},
      {"a compile",
       {{0, 4, Compiled(100, 563)}, {12, 4, Compiled(160, 563)}},
       elapsed + kDot + "about 2 min left for this step"},
      {"a stalled download", {{0, 0, Bytes(0, 900)}, {5, 0, Bytes(100, 900)}, {30, 0, Bytes(100, 900)}}, elapsed},
      // A new download (another total) or another step measures from nothing again.
      {"the next download",
       {{0, 0, Bytes(0, 900)}, {10, 0, Bytes(900, 900)}, {11, 0, Bytes(10, 500)}, {20, 0, Bytes(100, 500)}},
       elapsed},
      {"the next step", {{0, 0, Bytes(0, 900)}, {10, 0, Bytes(100, 900)}, {12, 4, Compiled(10, 563)}}, elapsed},
      {"nothing counted", {{0, 4, {}}, {30, 4, {}}}, elapsed},
  };
  for (const Case& c : cases) EXPECT_EQ(LineAfter(c.frames), c.line) << c.what;
}

}  // namespace
}  // namespace launcher
