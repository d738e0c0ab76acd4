#include "launcher/screens/build_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "launcher/ui/palette.h"
#include "testing/screens/same_colour.h"
#include "testing/screens/screen_harness.h"
#include "testing/screens/stand_in_fonts.h"

namespace launcher {
namespace {

using testing_support::SameColour;
using testing_support::ScreenHarness;
using testing_support::WriteFile;

std::vector<StepStatus> Rows(std::initializer_list<std::pair<StepState, float>> rows) {
  std::vector<StepStatus> steps;
  for (const auto& [state, progress] : rows) steps.push_back(StepStatus{"row", state, "", progress});
  return steps;
}

TEST(BuildScreen, OverallProgressAndCurrentStep) {
  using S = StepState;
  struct Case {
    std::vector<StepStatus> steps;
    float progress;
    int current;  // -1: none
  };
  const Case cases[] = {
      {Rows({{S::Done, 1}, {S::Skipped, 1}, {S::Done, 1}, {S::Done, 1}, {S::Running, 0.42f}, {S::Pending, 0}}),
       4.42f / 6, 4},
      {Rows({{S::Done, 1}, {S::Running, -1}, {S::Pending, 0}}), 1.0f / 3, 1},  // indeterminate adds nothing
      {Rows({{S::Done, 1}, {S::Failed, 0.5f}, {S::Pending, 0}}), 1.0f / 3, 1},
      {Rows({{S::Running, 0.5f}, {S::Failed, 0}}), 0.25f, 1},  // the last of them counts
      {Rows({{S::Pending, 0}}), 0, -1},
      {{}, 0, -1},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_FLOAT_EQ(OverallProgress(cases[i].steps), cases[i].progress) << "case " << i;
    const std::optional<std::size_t> current = CurrentStep(cases[i].steps);
    EXPECT_EQ(current ? static_cast<int>(*current) : -1, cases[i].current) << "case " << i;
  }
}

// The made-up views of --ui-preview=5 to 8, as a player sees them.
TEST(BuildScreen, PreviewViewsShowTheirMoment) {
  struct Case {
    int preview;
    const char* eyebrow;
    const char* title;
    std::vector<const char*> buttons;
    const char* status;  // a text of the status block
  };
  const Case cases[] = {
      {5, "Please wait", "Building Ravenfall II", {"Cancel"}, "74%"},
      {6,
       "All done",
       "Ravenfall II is ready",
       {"Play", "Add desktop shortcut", "Done"},
       "Rebuilt from your files and installed. Have fun!"},
      {7,
       "Something went wrong",
       "The build stopped",
       {"Back", "Build again", "Open the build log"},
       "Nothing is lost - finished steps are kept. Fix the problem and build again."},
      {8,
       "Something went wrong",
       "The build stopped",
       {"Back", "Build again", "Open the build log"},
       "Building Orvane failed (see the log)."},
  };
  for (const Case& c : cases) {
    ScreenHarness h;
    h.app().ui.preview = c.preview;
    h.Frame();
    const std::string name = "preview " + std::to_string(c.preview);
    ASSERT_NE(h.FindText(c.eyebrow), nullptr) << name;
    const RecordedText* title = h.FindText(c.title);
    ASSERT_NE(title, nullptr) << name;
    EXPECT_EQ(title->font, FontRole::Bold);
    EXPECT_FLOAT_EQ(title->size, 38);
    EXPECT_NE(h.FindText(c.status), nullptr) << name;
    float x = 330 + 56;
    for (const char* label : c.buttons) {
      const RecordedButton* button = h.FindButton(label);
      ASSERT_NE(button, nullptr) << name << ": " << label;
      EXPECT_FLOAT_EQ(button->min.x, x) << name << ": " << label;
      EXPECT_FLOAT_EQ(button->min.y, 680 - 48 - 40) << name << ": " << label;
      x = button->max.x + 10;
    }
    EXPECT_NE(h.FindText("Show details"), nullptr) << name;
    // The step list: titles dim while pending, bold while running, with the notes of finished rows.
    const RecordedText* compile = h.FindText("Recompile and build Orvane");
    ASSERT_NE(compile, nullptr) << name;
    EXPECT_EQ(compile->font, c.preview == 5 ? FontRole::Bold : FontRole::Body) << name;
    EXPECT_TRUE(SameColour(compile->colour, c.preview == 8 ? ColDim : ColText)) << name;
    EXPECT_FLOAT_EQ(compile->pos.x, 330 + 56 + 54);
    // The game's extraction was found in place, except in the view where every step was done.
    EXPECT_EQ(h.FindText("Already done") != nullptr, c.preview != 6) << name;
  }
}

TEST(BuildScreen, RunningPreviewNamesTheCurrentStepBesideThePercentage) {
  ScreenHarness h;
  h.app().ui.preview = 5;
  h.Frame();
  const RecordedText* percent = h.FindText("74%");
  const RecordedText* step = h.FindText("Recompile and build Orvane - Compiling: step 241 of 563");
  ASSERT_TRUE(percent && step);
  EXPECT_FLOAT_EQ(percent->size, 22);
  EXPECT_FLOAT_EQ(step->pos.x, percent->pos.x + percent->extent.x + 14);
  EXPECT_FLOAT_EQ(step->pos.y, percent->pos.y + 4);
  EXPECT_FALSE(h.FindButton("Cancel")->primary);
}

// Below the status block while a build runs: the time taken, and the time left once known.
TEST(BuildScreen, TheTimeLineShowsOnlyWhileABuildRuns) {
  for (int preview : {5, 6, 7}) {
    ScreenHarness h;
    h.app().ui.preview = preview;
    h.Frame();
    const RecordedText* line = h.FindTextContaining("min elapsed");
    if (preview != 5) {
      EXPECT_EQ(line, nullptr) << preview;
      continue;
    }
    // The made-up compile: 400 s in, 20 of the 563 steps in the last 12 s.
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text, "7 min elapsed \xC2\xB7 about 4 min left for this step");
    EXPECT_FLOAT_EQ(line->size, 14);
    EXPECT_TRUE(SameColour(line->colour, ColMuted));
    const RecordedText* percent = h.FindText("74%");
    const RecordedText* step = h.FindText("Recompile and build Orvane - Compiling: step 241 of 563");
    ASSERT_TRUE(percent && step);
    EXPECT_FLOAT_EQ(line->pos.x, 330 + 56);
    EXPECT_FLOAT_EQ(line->pos.y, std::max(percent->pos.y + percent->extent.y, step->pos.y + step->extent.y) + 6);
  }
}

// After a build that did not succeed, "Build again" starts the same request again, so the
// steps it had finished are found done.
TEST(BuildScreen, BuildAgainRunsTheFailedRequestAgain) {
  std::vector<std::filesystem::path> games;  // what each run was given
  StepTable steps = testing_support::StepsThatSucceed();
  steps[kToolchainStep] = [&games](Pipeline& p, const BuildRequest& request) {
    games.push_back(request.game.path);
    if (games.size() == 1) {
      p.Fail(kToolchainStep, "Download failed (no connection?): http://127.0.0.1:1/tool.zip");
      return false;
    }
    p.SetState(kToolchainStep, StepState::Done);
    return true;
  };
  ScreenHarness h(1.0f, steps);
  BuildRequest request;
  request.game.path = "/games/rf2.iso";
  request.install_dir = h.dir / "install";
  h.pipeline().Start(request);
  h.WaitUntilFinished();
  h.Frame();
  const RecordedButton* back = h.FindButton("Back");
  const RecordedButton* again = h.FindButton("Build again");
  ASSERT_TRUE(back && again);
  EXPECT_TRUE(again->primary && again->enabled);
  EXPECT_FLOAT_EQ(again->min.x, back->max.x + 10);
  EXPECT_FLOAT_EQ(again->max.x - again->min.x, 150);
  h.Click("Build again");
  h.WaitUntilFinished();
  h.Frame();
  EXPECT_EQ(games, (std::vector<std::filesystem::path>{"/games/rf2.iso", "/games/rf2.iso"}));
  EXPECT_NE(h.FindText("Ravenfall II is ready"), nullptr);
}

// The longest failure a player meets, a tool's address: it breaks after a "/" only, the panel
// stays below it and the report link under it, and the row of actions fits the window at both
// scales.
TEST(BuildScreen, ALongFailureKeepsClearOfThePanelAndTheActionsFit) {
  for (float scale : {1.0f, 1.5f}) {
    ScreenHarness h(scale);
    h.app().ui.preview = kDownloadFailedPreview;
    h.Frame();
    const std::string error =
        "Download failed (no connection?): https://github.com/llvm/llvm-project/releases/download/llvmorg-19.1.5/"
        "clang%2Bllvm-19.1.5-x86_64-pc-windows-msvc.tar.xz";
    const RecordedText* text = h.FindText(error);
    ASSERT_NE(text, nullptr) << scale;
    const float right = (1040 - 56) * scale;
    EXPECT_LE(text->pos.x + text->extent.x, right) << scale;
    const RecordedText* link = nullptr;  // the build screen's, not the sidebar's
    for (const RecordedText& text : h.ui.recorder().texts) {
      if (text.text == "Save a problem report" && text.pos.x > 330 * scale) link = &text;
    }
    const RecordedText* first_row = h.FindText("Download the build tools");
    ASSERT_TRUE(link && first_row) << scale;
    EXPECT_GT(link->pos.y, text->pos.y + text->extent.y) << scale;
    EXPECT_GT(first_row->pos.y, link->pos.y + link->extent.y + 10 * scale) << scale;
    const RecordedText* toggle = h.FindText("Show details");
    ASSERT_NE(toggle, nullptr);
    EXPECT_FLOAT_EQ(toggle->pos.x + toggle->extent.x, right);
    for (const char* label : {"Back", "Build again", "Open the build log"}) {
      const RecordedButton* button = h.FindButton(label);
      ASSERT_NE(button, nullptr) << label;
      EXPECT_LE(button->max.x, right) << scale;
      EXPECT_LE(button->max.y, 680 * scale) << scale;
      const bool apart = toggle->pos.x >= button->max.x || toggle->pos.y + toggle->extent.y <= button->min.y;
      EXPECT_TRUE(apart) << "the toggle lies over " << label << " (scale " << scale << ")";
    }
  }
}

// After a real failure the log is the run's own; before any run (the previews) the install
// folder's, where the failure texts' "(see the log)" points.
TEST(BuildScreen, OpenTheBuildLogOpensTheRunsLog) {
  ScreenHarness h(1.0f, testing_support::StepsThatRunUntilCancelled());
  h.app().ui.preview = 7;
  h.Frame();
  const RecordedButton* again = h.FindButton("Build again");
  const RecordedButton* log = h.FindButton("Open the build log");
  ASSERT_TRUE(again && log);
  EXPECT_TRUE(log->enabled && !log->primary);
  EXPECT_FLOAT_EQ(log->min.x, again->max.x + 10);
  EXPECT_FLOAT_EQ(log->max.x - log->min.x, 210);
  h.Click("Open the build log");
  h.app().ui.preview = -1;
  h.app().model.settings.install = h.dir / "elsewhere";  // the run's folder wins over the setting
  BuildRequest request;
  request.install_dir = h.dir / "install";
  h.pipeline().Start(request);
  h.pipeline().cancel_requested = true;
  h.WaitUntilFinished();
  h.Frame();
  h.Click("Open the build log");
  const std::string log_file = (h.dir / "install" / "Orvane-build.log").string();
  EXPECT_EQ(h.os.calls, (std::vector<std::string>{"open " + log_file, "open " + log_file}));
}

// The toggle between the step list and the log keeps to the row where it fits beside the
// buttons, and otherwise stands between the panel and the buttons: the panel, and with it every
// step row, stays where it was while the build ran. Its place does not change when it is
// clicked. With the fonts of the screenshots, at both scales.
TEST(BuildScreen, TheStepListKeepsItsPlaceWhenABuildEnds) {
  for (float scale : {1.0f, 1.5f}) {
    std::optional<float> running_row;
    for (int preview : {5, 6, 7}) {
      const std::string name = "preview " + std::to_string(preview) + " at " + std::to_string(scale);
      ScreenHarness h(scale, testing_support::StepsThatSucceed(), testing_support::StandInFonts());
      h.app().ui.preview = preview;
      h.Frame();
      const RecordedText* row = h.FindText("Finish the install");
      ASSERT_NE(row, nullptr) << name;
      if (!running_row) running_row = row->pos.y;
      EXPECT_FLOAT_EQ(row->pos.y, *running_row) << name;
      const RecordedText* toggle = h.FindText("Show details");
      ASSERT_NE(toggle, nullptr) << name;
      const float panel_bottom = (680 - 118) * scale;
      const float buttons_top = (680 - 48 - 40) * scale;
      EXPECT_NEAR(toggle->pos.x + toggle->extent.x, (1040 - 56) * scale, 1) << name;  // placed on whole pixels
      EXPECT_GE(toggle->pos.y, panel_bottom) << name;
      EXPECT_LE(toggle->pos.y + toggle->extent.y, buttons_top + 48 * scale) << name;
      for (const RecordedButton& button : h.ui.recorder().buttons) {
        if (button.min.x < 330 * scale) continue;  // the sidebar's
        const bool apart =
            toggle->pos.x >= button.max.x + 10 * scale || toggle->pos.y + toggle->extent.y <= button.min.y;
        EXPECT_TRUE(apart) << name << ": the toggle crowds " << button.label;
      }
      const ImVec2 at = toggle->pos;
      h.Click("Show details");
      const RecordedText* steps = h.FindText("Show steps");
      ASSERT_NE(steps, nullptr) << name;
      EXPECT_FLOAT_EQ(steps->pos.y, at.y) << name;
    }
  }
}

TEST(BuildScreen, CancelTurnsIntoADisabledCancellingUntilTheBuildStops) {
  ScreenHarness h(1.0f, testing_support::StepsThatRunUntilCancelled());
  h.StartBuild();
  h.Frame();
  ASSERT_TRUE(h.FindButton("Cancel")->enabled);
  h.Click("Cancel");
  EXPECT_TRUE(h.pipeline().cancel_requested.load());
  h.WaitUntilFinished();
  // The frame drawn right after the click may still see the worker running.
  h.Frame();
  ASSERT_NE(h.FindText("The build stopped"), nullptr);
  EXPECT_NE(h.FindText("The build was cancelled. Press Build to continue where it stopped."), nullptr);
}

TEST(BuildScreen, CancellingShowsWhileTheWorkerStillRuns) {
  std::atomic<bool> release{false};
  StepTable steps = testing_support::StepsThatSucceed();
  steps[kToolchainStep] = [&](Pipeline& p, const BuildRequest&) {
    p.SetRunning(kToolchainStep);
    // Ends on the test's word, or after a while should the test stop early.
    for (int i = 0; i < 10000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return false;
  };
  ScreenHarness h(1.0f, steps);
  h.StartBuild();
  h.Frame();
  h.Click("Cancel");
  const RecordedButton* cancelling = h.FindButton("Cancelling...");
  ASSERT_NE(cancelling, nullptr);
  EXPECT_FALSE(cancelling->enabled);
  h.Click("Cancelling...");
  EXPECT_NE(h.FindButton("Cancelling..."), nullptr);
  release = true;
  h.WaitUntilFinished();
}

// After a real successful build: Play, the shortcut (again on a second click) and Done.
TEST(BuildScreen, SucceededBuildPlaysMakesTheShortcutAndLeavesForHome) {
  StepTable steps = testing_support::StepsThatSucceed();
  steps[kInstallStep] = [](Pipeline& p, const BuildRequest& request) {
    WriteFile(request.install_dir / "rf2.exe", "game");
    WriteFile(request.install_dir / "Orvane-install.ini", "version=1.1.0\n");
    p.SetGameExe(request.install_dir / "rf2.exe");
    return true;
  };
  ScreenHarness h(1.0f, steps);
  h.app().ui.setup_again = true;
  h.StartBuild();
  h.WaitUntilFinished();
  h.Frame();
  const std::string exe = (h.dir / "install" / "rf2.exe").string();
  h.Click("Play");
  h.Click("Add desktop shortcut");
  ASSERT_NE(h.FindButton("Shortcut added"), nullptr);
  EXPECT_TRUE(h.app().ui.shortcut_added);
  h.Click("Shortcut added");
  EXPECT_EQ(h.os.calls, (std::vector<std::string>{"start " + exe, "shortcut " + exe, "shortcut " + exe}));
  h.Click("Done");
  EXPECT_FALSE(h.pipeline().finished.load());
  EXPECT_FALSE(h.app().ui.setup_again);
  EXPECT_EQ(h.model().installed_version, "1.1.0");
  h.Frame();
  EXPECT_NE(h.FindText("Ready to play"), nullptr);
}

TEST(BuildScreen, FailedFirstBuildGoesBackToTheWizardsStep) {
  ScreenHarness h(1.0f, testing_support::StepsThatRunUntilCancelled());
  h.app().ui.wizard_step = 3;
  h.StartBuild();
  h.pipeline().cancel_requested = true;
  h.WaitUntilFinished();
  h.Frame();
  h.Click("Back");
  EXPECT_FALSE(h.pipeline().finished.load());
  EXPECT_EQ(h.app().ui.wizard_step, 3);
  EXPECT_EQ(h.FindText("The build stopped"), nullptr);
}

// A build that logged 4000 lines: the log shows the last 400 in mono 13 and follows new lines
// while at the bottom, but stays where the player scrolled to.
TEST(BuildScreen, LogShowsTheLastLinesAndFollowsTheEnd) {
  std::atomic<int> more{0};
  StepTable steps = testing_support::StepsThatSucceed();
  steps[kToolchainStep] = [&](Pipeline& p, const BuildRequest&) {
    p.SetRunning(kToolchainStep);
    for (int i = 0; i < 4000; ++i) p.Log("line " + std::to_string(i));
    int logged = 0;
    while (!p.IsCancelled()) {
      for (; logged < more; ++logged) p.Log("more " + std::to_string(logged));
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  };
  ScreenHarness h(1.0f, steps);
  h.StartBuild();
  for (int i = 0; i < 2000 && h.pipeline().CopyLogTail(1) != std::vector<std::string>{"line 3999"}; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  h.Frame();
  h.Click("Show details");
  ASSERT_TRUE(h.app().ui.show_log);
  for (int i = 0; i < 3; ++i) h.Frame();  // the child region settles its scroll range
  int mono = 0;
  for (const RecordedText& text : h.ui.recorder().texts) {
    if (text.font != FontRole::Mono) continue;
    ++mono;
    EXPECT_FLOAT_EQ(text.size, 13);
  }
  EXPECT_EQ(mono, 400);
  EXPECT_EQ(h.FindText("line 3599"), nullptr);
  ASSERT_NE(h.FindText("line 3600"), nullptr);
  const float panel_bottom = 680 - 118;
  const RecordedText* last = h.FindText("line 3999");
  ASSERT_NE(last, nullptr);
  EXPECT_LT(last->pos.y + last->extent.y, panel_bottom);  // in view
  EXPECT_GT(last->pos.y, panel_bottom - 60);
  ASSERT_NE(h.FindText("Show steps"), nullptr);

  // New lines while at the bottom stay in view.
  more = 5;
  while (h.pipeline().CopyLogTail(1) != std::vector<std::string>{"more 4"}) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  h.Frame();
  h.Frame();
  const RecordedText* newest = h.FindText("more 4");
  ASSERT_NE(newest, nullptr);
  EXPECT_LT(newest->pos.y + newest->extent.y, panel_bottom);

  // Scrolled up, the view stays put while more lines arrive.
  h.Scroll(ImVec2(600, 400), 10);
  h.Frame();
  const float scrolled_y = h.FindText("more 4")->pos.y;
  EXPECT_GT(scrolled_y, panel_bottom);
  more = 10;
  while (h.pipeline().CopyLogTail(1) != std::vector<std::string>{"more 9"}) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  h.Frame();
  h.Frame();
  EXPECT_GT(h.FindText("more 9")->pos.y, panel_bottom);
  h.pipeline().cancel_requested = true;
  h.WaitUntilFinished();
}

}  // namespace
}  // namespace launcher
