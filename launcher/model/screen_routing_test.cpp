/*
 * Pins down the order in which preview, build and install decide the screen, and the rows each
 * made-up build view holds. The routing tests set fields of an AppState and call RouteScreen as a
 * frame would, with the build flags passed in as plain booleans. The view test feeds titled rows
 * to MakePreviewView and compares the states that come back, so no pipeline has to run.
 */
#include "launcher/model/screen_routing.h"

#include <gtest/gtest.h>

#include "launcher/model/app_state.h"

namespace launcher {
namespace {

TEST(ScreenRouting, FollowsThePreviewThenTheBuildThenTheInstall) {
  // The first five fields are the inputs, the last two the expected route. An empty installed
  // means that no game is installed.
  struct Case {
    std::int32_t preview;
    bool running;
    bool finished;
    const char* installed;
    bool setup_again;
    Screen screen;
    bool preview_view;
  };
  const Case cases[] = {
      {5, false, false, "1.1.0", false, Screen::Build, true},  {9, true, false, "", false, Screen::Build, true},
      {4, true, false, "", false, Screen::Home, false},  // a preview beats a running build
      {2, false, true, "1.1.0", false, Screen::Wizard, false}, {-1, true, false, "1.1.0", false, Screen::Build, false},
      {-1, false, true, "", false, Screen::Build, false},  // a finished build stays up
      {-1, false, false, "", false, Screen::Wizard, false},    {-1, false, false, "1.1.0", true, Screen::Wizard, false},
      {-1, false, false, "1.0", false, Screen::Home, false},   {-7, false, false, "1.0", false, Screen::Home, false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // A new state for each case, because the wizard preview in case 3 makes RouteScreen write
    // wizard_step, which must not carry over.
    AppState app;
    app.ui.preview = c.preview;
    app.model.installed_version = c.installed;
    app.ui.setup_again = c.setup_again;
    const ScreenRoute route = RouteScreen(app.ui, app.model, c.running, c.finished);
    EXPECT_EQ(route.screen, c.screen) << "case " << i;
    EXPECT_EQ(route.preview_view, c.preview_view) << "case " << i;
  }
}

TEST(ScreenRouting, WizardPreviewPinsItsStep) {
  AppState app;
  app.ui.preview = 2;
  // With a game installed and no build, the preview alone brings up the wizard.
  app.model.installed_version = "1.1.0";
  app.ui.wizard_step = 0;
  RouteScreen(app.ui, app.model, false, false);
  EXPECT_EQ(app.ui.wizard_step, 2);
  EXPECT_TRUE(app.ui.setup_again);
  app.ui.wizard_step = 3;  // the wizard moved on; the next frame puts it back
  RouteScreen(app.ui, app.model, false, false);
  EXPECT_EQ(app.ui.wizard_step, 2);
}

// Distinct titles let the test see that rows keep their place and name. The expected lists below
// hold six states, so they rely on kStepCount being 6.
std::vector<StepStatus> SixRows() {
  std::vector<StepStatus> rows(kStepCount);
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].title = "step " + std::to_string(i);
  return rows;
}

std::vector<StepState> States(const BuildScreenView& view) {
  std::vector<StepState> states;
  for (const StepStatus& step : view.steps) states.push_back(step.state);
  return states;
}

TEST(PreviewView, EachPreviewShowsItsMadeUpBuild) {
  using S = StepState;
  const BuildScreenView running = MakePreviewView(SixRows(), 5);
  // Row 1 is the game step, shown as skipped; row 4 is the compile.
  EXPECT_EQ(States(running), (std::vector<S>{S::Done, S::Skipped, S::Done, S::Done, S::Running, S::Pending}));
  EXPECT_FLOAT_EQ(running.steps[4].progress, 0.42f);
  EXPECT_EQ(running.steps[4].detail, "Compiling: step 241 of 563");
  EXPECT_TRUE(running.running);
  EXPECT_FALSE(running.finished);

  const BuildScreenView done = MakePreviewView(SixRows(), 6);
  EXPECT_EQ(States(done), std::vector<S>(6, S::Done));
  EXPECT_TRUE(done.finished && done.succeeded && !done.running);

  const BuildScreenView failed = MakePreviewView(SixRows(), 7);
  EXPECT_EQ(States(failed), (std::vector<S>{S::Done, S::Skipped, S::Done, S::Done, S::Failed, S::Pending}));
  EXPECT_EQ(failed.steps[4].detail, "Building Orvane failed (see the log).");
  EXPECT_TRUE(failed.finished && !failed.succeeded);

  // Twelve has no branch of its own: the build is over without success, yet the compile row stays
  // Pending instead of Failed.
  const BuildScreenView later = MakePreviewView(SixRows(), 12);
  EXPECT_EQ(States(later), (std::vector<S>{S::Done, S::Skipped, S::Done, S::Done, S::Pending, S::Pending}));
  EXPECT_TRUE(later.finished && !later.succeeded);

  // Even the running and the successful view carry the error text, so whoever reads a view must go
  // by its flags, not by whether error is empty.
  for (const BuildScreenView* view : {&running, &done, &failed, &later}) {
    EXPECT_EQ(view->error, "Building Orvane failed (see the log).");
    EXPECT_EQ(view->steps[3].title, "step 3");  // the real titles are kept
  }
}

}  // namespace
}  // namespace launcher
