#include "launcher/model/frame_presenter.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace launcher {
namespace {

// A device that answers presents from a script (Shown once the script is used up) and writes down
// what it was asked to do: "draw", "present", "test", "recreate" or "recreate failed".
class FakeTarget : public FrameTarget {
 public:
  void Draw() override { calls += "draw "; }
  PresentResult Present(bool test_only) override {
    calls += test_only ? "test " : "present ";
    if (answers.empty()) return PresentResult::Shown;
    const PresentResult answer = answers.front();
    answers.pop_front();
    return answer;
  }
  bool Recreate() override {
    const bool ok = recreations_left_to_fail-- <= 0;
    calls += ok ? "recreate " : "recreate-failed ";
    return ok;
  }
  std::string Take() { return std::exchange(calls, ""); }

  std::deque<PresentResult> answers;
  int recreations_left_to_fail = 0;
  std::string calls;
};

TEST(FramePresenter, UnchangedFramesAreNotDrawnAgain) {
  FakeTarget target;
  FramePresenter presenter;
  EXPECT_TRUE(presenter.Frame(target, true));
  EXPECT_FALSE(presenter.Frame(target, false));
  EXPECT_EQ(target.Take(), "draw present ");
}

TEST(FramePresenter, ALostDeviceIsRecreatedAndTheNextFrameDrawn) {
  for (PresentResult when_testing : {PresentResult::Shown, PresentResult::DeviceLost}) {
    FakeTarget target;
    FramePresenter presenter;
    if (when_testing == PresentResult::DeviceLost) {  // lost while the window was covered
      target.answers = {PresentResult::Occluded, PresentResult::DeviceLost};
      presenter.Frame(target, true);
      EXPECT_FALSE(presenter.Frame(target, false));
      EXPECT_EQ(target.Take(), "draw present test recreate ");
    } else {
      target.answers = {PresentResult::DeviceLost};
      EXPECT_TRUE(presenter.Frame(target, true));
      EXPECT_EQ(target.Take(), "draw present recreate ");
    }
    EXPECT_FALSE(presenter.device_lost());
    // Nothing changed in the UI, but the new device has nothing on it yet.
    EXPECT_TRUE(presenter.Frame(target, false));
    EXPECT_EQ(target.Take(), "draw present ");
  }
}

TEST(FramePresenter, ADeviceThatCannotBeRecreatedIsTriedAgainEachFrame) {
  FakeTarget target;
  FramePresenter presenter;
  target.answers = {PresentResult::DeviceLost};
  target.recreations_left_to_fail = 2;
  presenter.Frame(target, true);
  EXPECT_TRUE(presenter.device_lost());
  EXPECT_FALSE(presenter.Frame(target, true));  // no device to draw with
  EXPECT_TRUE(presenter.Frame(target, false));
  EXPECT_EQ(target.Take(), "draw present recreate-failed recreate-failed recreate draw present ");
}

TEST(FramePresenter, AnOccludedWindowIsOnlyTestedUntilItIsVisible) {
  FakeTarget target;
  FramePresenter presenter;
  target.answers = {PresentResult::Occluded, PresentResult::Occluded, PresentResult::Occluded};
  presenter.Frame(target, true);
  EXPECT_TRUE(presenter.occluded());
  EXPECT_FALSE(presenter.Frame(target, true));  // changed, but nobody can see it
  EXPECT_FALSE(presenter.Frame(target, true));
  EXPECT_EQ(target.Take(), "draw present test test ");
  // Visible again: drawn at once, though the UI did not change since.
  EXPECT_TRUE(presenter.Frame(target, false));
  EXPECT_FALSE(presenter.occluded());
  EXPECT_EQ(target.Take(), "test draw present ");
}

}  // namespace
}  // namespace launcher
