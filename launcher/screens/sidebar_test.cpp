#include "launcher/screens/sidebar.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "launcher/ui/palette.h"
#include "testing/screens/same_colour.h"
#include "testing/screens/screen_harness.h"

namespace launcher {
namespace {

using testing_support::SameColour;
using testing_support::ScreenHarness;

// The update block for every state of the updater, with and without a build running.
TEST(Sidebar, UpdateBlockShowsEveryUpdaterState) {
  using U = UpdateState;
  const ImVec4 status(0.85f, 0.78f, 0.80f, 0.8f);
  struct Case {
    U state;
    bool build_running;
    const char* title;
    ImVec4 colour;
    const char* button;  // nullptr: none
    bool button_enabled;
    bool check_now;
    const char* detail;  // the status text under the title, if shown
  };
  const Case cases[] = {
      {U::UpdateAvailable, false, "Orvane 1.2.0 is available", ColText, "Update Orvane", true, false, nullptr},
      {U::UpdateAvailable, true, "Orvane 1.2.0 is available", ColText, "Update Orvane", false, false, nullptr},
      {U::InstallFailed, false, "Orvane 1.2.0 is available", ColText, "Try again", true, false, "the reason"},
      {U::InstallFailed, true, "Orvane 1.2.0 is available", ColText, "Try again", false, false, "the reason"},
      {U::Installing, false, "Updating Orvane...", ColText, nullptr, false, false, "the reason"},
      {U::Installed, false, "Updating Orvane...", ColText, nullptr, false, false, "the reason"},
      {U::Checking, false, "Checking for updates...", status, nullptr, false, false, nullptr},
      {U::UpToDate, false, "Orvane is up to date", status, nullptr, false, true, nullptr},
      {U::UpToDate, true, "Orvane is up to date", status, nullptr, false, false, nullptr},
      {U::Idle, false, "", status, nullptr, false, true, nullptr},
      {U::Idle, true, "", status, nullptr, false, false, nullptr},
      {U::CheckFailed, false, "Couldn't check for updates", ColWarn, nullptr, false, true, nullptr},
      {U::CheckFailed, true, "Couldn't check for updates", ColWarn, nullptr, false, false, nullptr},
  };
  for (const Case& c : cases) {
    const std::string name = "state " + std::to_string(static_cast<int>(c.state)) + (c.build_running ? " (build)" : "");
    ScreenHarness h(1.0f, testing_support::StepsThatRunUntilCancelled());
    h.updater.view.state = c.state;
    h.updater.view.text = "the reason";
    h.updater.view.release.version = "1.2.0";
    if (c.build_running) h.StartBuild();
    h.Frame();
    const RecordedText* title = h.FindText(c.title);
    ASSERT_NE(title, nullptr) << name;
    EXPECT_TRUE(SameColour(title->colour, c.colour)) << name;
    EXPECT_FLOAT_EQ(title->pos.x, 34) << name;
    // The update block sits a row higher for the report link's row, and another when the links
    // need two rows; but never closer than 14 to the list of needs above it (whose last row has the
    // item spacing, 6, and 3 of space under it).
    const float raised = h.FindText("Report a problem")->pos.y != h.FindText("Game logs")->pos.y ? 44 : 22;
    const RecordedText* last_need = h.FindText("10-30 minutes for the first build");
    ASSERT_NE(last_need, nullptr);
    const float below_needs = last_need->pos.y + last_need->extent.y + 6 + 3 + 14;
    EXPECT_FLOAT_EQ(title->pos.y, std::max(680 - 158 - raised, below_needs)) << name;
    const RecordedButton* button = h.FindButton(c.button ? c.button : "Update Orvane");
    if (c.button == nullptr) {
      EXPECT_EQ(h.FindButton("Update Orvane"), nullptr) << name;
      EXPECT_EQ(h.FindButton("Try again"), nullptr) << name;
    } else {
      ASSERT_NE(button, nullptr) << name;
      EXPECT_EQ(button->enabled, c.button_enabled) << name;
      EXPECT_TRUE(button->primary) << name;
    }
    EXPECT_EQ(h.FindText("Check now") != nullptr, c.check_now) << name;
    EXPECT_EQ(h.FindText("the reason") != nullptr, c.detail != nullptr) << name;
    h.pipeline().cancel_requested = true;
  }
}

// Without the list of needs (a game is installed), the update block is where its links put it.
TEST(Sidebar, UpdateBlockSitsAboveTheLinksOnceAGameIsInstalled) {
  ScreenHarness h;
  h.model().installed_version = "1.1.0";
  h.updater.view.state = UpdateState::UpToDate;
  h.Frame();
  const float raised = h.FindText("Report a problem")->pos.y != h.FindText("Game logs")->pos.y ? 44 : 22;
  const RecordedText* title = h.FindText("Orvane is up to date");
  ASSERT_NE(title, nullptr);
  EXPECT_FLOAT_EQ(title->pos.y, 680 - 158 - raised);
}

TEST(Sidebar, UpdateActionsStartTheUpdater) {
  ScreenHarness h;
  h.updater.view.state = UpdateState::UpdateAvailable;
  h.Frame();
  h.Click("Update Orvane");
  EXPECT_EQ(h.updater.installs_started, 1);

  h.updater.view.state = UpdateState::CheckFailed;
  h.updater.view.text = "GitHub answered HTTP 500.";
  h.Frame();
  EXPECT_EQ(h.FindText("GitHub answered HTTP 500."), nullptr);
  h.Hover("Couldn't check for updates");
  const RecordedText* reason = h.FindText("GitHub answered HTTP 500.");
  ASSERT_NE(reason, nullptr);  // the reason, in a tooltip
  h.Click("Check now");
  EXPECT_EQ(h.updater.checks_started, 1);
}

TEST(Sidebar, LinksOpenTheLogsTheProjectAndItsIssues) {
  ScreenHarness h;
  h.Frame();
  // One row 16 apart a row above 62 from the bottom (where the report link's row is), or, where
  // that row would run over the panel's edge, the last link on a second row there and the others a
  // row higher. Never past the panel's text.
  const RecordedText* logs = h.FindText("Game logs");
  const RecordedText* help = h.FindText("Help & project page");
  const RecordedText* report = h.FindText("Report a problem");
  ASSERT_TRUE(logs && help && report);
  EXPECT_FLOAT_EQ(report->pos.y, 680 - 62 - 22);
  EXPECT_FLOAT_EQ(help->pos.x, logs->pos.x + logs->extent.x + 16);
  if (report->pos.y == logs->pos.y) {
    EXPECT_FLOAT_EQ(report->pos.x, help->pos.x + help->extent.x + 16);
  } else {
    EXPECT_FLOAT_EQ(logs->pos.y, 680 - 62 - 44);
    EXPECT_FLOAT_EQ(report->pos.x, 34);
  }
  for (const RecordedText* link : {logs, help, report}) {
    EXPECT_LE(link->pos.x + link->extent.x, 330 - 34) << link->text;
    EXPECT_TRUE(SameColour(link->colour, ColMuted)) << link->text;
  }
  // Before the game has run there is no logs folder: the click says so instead of doing nothing,
  // above the link and inside the window, for a few seconds.
  const char* const kNoLogs = "No game logs yet. They appear after the game has run once.";
  h.Click("Game logs");
  EXPECT_TRUE(h.os.calls.empty());
  const RecordedText* no_logs = h.FindText(kNoLogs);
  ASSERT_NE(no_logs, nullptr);
  EXPECT_LT(no_logs->pos.y + no_logs->extent.y, h.FindText("Game logs")->pos.y);
  EXPECT_GE(no_logs->pos.x, 0);
  EXPECT_LE(no_logs->pos.x + no_logs->extent.x, 1040);
  h.now += std::chrono::milliseconds(3900);
  h.Frame();
  EXPECT_NE(h.FindText(kNoLogs), nullptr);
  h.now += std::chrono::milliseconds(200);
  h.Frame();
  EXPECT_EQ(h.FindText(kNoLogs), nullptr);

  std::filesystem::create_directories(h.dir / "install" / "logs");
  for (const char* link : {"Game logs", "Help & project page", "Report a problem"}) h.Click(link);
  EXPECT_EQ(h.os.calls, (std::vector<std::string>{"open " + (h.dir / "install" / "logs").string(),
                                                  "address https://github.com/Velmaran/Orvane",
                                                  "address https://github.com/Velmaran/Orvane/issues"}));
  EXPECT_EQ(h.FindText(kNoLogs), nullptr);
  h.Hover("Game logs");
  EXPECT_NE(h.FindText("One log per play session. Attach the newest to a bug report."), nullptr);
  const RecordedText* version = h.FindText("Version 1.1.0");
  ASSERT_NE(version, nullptr);
  EXPECT_FLOAT_EQ(version->pos.y, 680 - 34);
  EXPECT_FLOAT_EQ(version->size, 13.5f);
}

TEST(Sidebar, NeedsListOnlyWhileNothingIsInstalledOrSettingUpAgain) {
  struct Case {
    const char* installed;
    bool setup_again;
    bool shown;
  };
  for (const Case& c : {Case{"", false, true}, Case{"1.1.0", false, false}, Case{"1.1.0", true, true}}) {
    ScreenHarness h;
    h.model().installed_version = c.installed;
    h.app().ui.setup_again = c.setup_again;
    h.Frame();
    EXPECT_EQ(h.FindText("WHAT YOU'LL NEED") != nullptr, c.shown) << c.installed << c.setup_again;
    const RecordedText* row = h.FindText("10-30 minutes for the first build");
    EXPECT_EQ(row != nullptr, c.shown);
    if (row != nullptr) {
      EXPECT_FLOAT_EQ(row->pos.x, 34 + 26);
    }
  }
}

// The title block starts at the same place whether or not the icon could be made.
TEST(Sidebar, TitleBlockStaysInPlaceWithoutTheIcon) {
  for (float scale : {1.0f, 1.5f}) {
    ImVec2 title[2];
    for (int with_icon = 0; with_icon < 2; ++with_icon) {
      ScreenHarness h(scale);
      h.app().ui.icon_texture = with_icon ? 7 : 0;
      h.Frame();
      const RecordedText* orvane = h.FindText("Orvane");
      ASSERT_NE(orvane, nullptr);
      title[with_icon] = orvane->pos;
      EXPECT_FLOAT_EQ(orvane->size, 38 * scale);
      EXPECT_EQ(orvane->font, FontRole::Bold);
    }
    EXPECT_FLOAT_EQ(title[0].x, title[1].x);
    EXPECT_FLOAT_EQ(title[0].y, title[1].y);
    // Below the 84-pixel icon at y 44, its item spacing and 14 more.
    EXPECT_FLOAT_EQ(title[0].x, 34 * scale);
    EXPECT_FLOAT_EQ(title[0].y, (44 + 84 + 6 + 14) * scale);
  }
}

}  // namespace
}  // namespace launcher
