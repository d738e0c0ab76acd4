/*
 * Checks the home screen by drawing frames in a ScreenHarness and looking up the texts, buttons
 * and OS calls it recorded. Home prepares an installed game and replaces the build's first step
 * with one that notes what it was given. A test that changes the model, the clock or the updater's
 * state by hand has to draw a frame before it looks again, because the lookups see only what was
 * drawn. Positions are for scale 1, so they equal the 96 DPI values in the screen's code.
 */
#include "launcher/screens/home_screen.h"

#include <gtest/gtest.h>

#include <atomic>

#include "launcher/model/launcher_model.h"
#include "launcher/ui/palette.h"
#include "testing/screens/same_colour.h"
#include "testing/screens/screen_harness.h"

namespace launcher {
namespace {

using testing_support::ReadFile;
using testing_support::SameColour;
using testing_support::ScreenHarness;

// A home screen with a game installed by `version`; the build's first step notes what it was
// given and what launcher.ini held when it started.
struct Home {
  // The licence is accepted by default because rebuilding is refused without it; tests that need
  // the refusal take it back. The first frame is drawn here so that a test can look things up at
  // once.
  explicit Home(const char* version, bool complete = true) : h(1.0f, Steps()) {
    h.model().installed_version = version;
    h.model().game_files_complete = complete;
    h.model().settings.license = true;
    h.Frame();
  }

  // Runs while h is still being constructed, which is fine because the step only stores `this` and
  // uses it once a build starts. The stored pointer also means a Home must stay where it was made;
  // the atomic member already rules out copying and moving.
  launcher::StepTable Steps() {
    launcher::StepTable steps = testing_support::StepsThatSucceed();
    steps[kToolchainStep] = [this](Pipeline&, const BuildRequest& request) {
      rebuild = request.rebuild_installed;
      settings_at_start = ReadFile(h.settings_file);
      return true;
    };
    return steps;
  }

  // Declared before h, so these two exist before the harness does and outlive it, and a step that
  // is still running finds them alive.
  std::atomic<bool> rebuild{false};
  // Not atomic, unlike the flag above, so read it only after WaitUntilFinished.
  std::string settings_at_start;
  ScreenHarness h;
};

TEST(HomeScreen, AGameBuiltByAnOlderLauncherIsReadyToUpdate) {
  Home home("1.0");
  ScreenHarness& h = home.h;
  ASSERT_NE(h.FindText("Update ready"), nullptr);
  const RecordedText* line = h.FindText("Installed: Orvane 1.0.  New: Orvane 1.1.0 - update to get the latest fixes.");
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(SameColour(line->colour, ColWarn));
  const RecordedButton* update = h.FindButton("Update the game");
  const RecordedButton* play = h.FindButton("Play anyway");
  ASSERT_TRUE(update && play);
  EXPECT_TRUE(update->enabled && update->primary);
  EXPECT_TRUE(play->enabled && !play->primary);
  // The content area runs from 330 to 1040, and a margin of 56 on each side leaves 598. The update
  // button is thus 370.76 wide, and the second one has to end at 984.
  const float g = 1040 - 330 - 112;
  EXPECT_FLOAT_EQ(update->min.x, 330 + 56);
  EXPECT_FLOAT_EQ(update->min.y, 236);
  EXPECT_FLOAT_EQ(update->max.x - update->min.x, 0.62f * g);
  EXPECT_FLOAT_EQ(play->max.x, 330 + 56 + g);  // the pair fills the width
  EXPECT_NE(h.FindTextContaining("Updating rebuilds the game from the files already in its folder"), nullptr);
  // The lookup compares the whole label, so "Play anyway" does not count as "Play".
  EXPECT_EQ(h.FindButton("Play"), nullptr);

  h.Click("Update the game");
  h.WaitUntilFinished();
  EXPECT_TRUE(home.rebuild);
  EXPECT_NE(home.settings_at_start.find("license=1"), std::string::npos);  // saved before the build began

  // Clears the finished build and draws again, so that the next click meets the home screen's own
  // buttons.
  h.pipeline().Reset();
  h.Frame();
  h.Click("Play anyway");
  EXPECT_EQ(h.os.calls.back(), "start " + (h.dir / "install" / "rf2.exe").string());
}

TEST(HomeScreen, AnUpToDateGameOffersPlayOnly) {
  Home home("1.1.0");
  ScreenHarness& h = home.h;
  ASSERT_NE(h.FindText("Ready to play"), nullptr);
  const RecordedText* line = h.FindText("Orvane 1.1.0 is installed and up to date.");
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(SameColour(line->colour, ColMuted));
  const RecordedButton* play = h.FindButton("Play");
  ASSERT_NE(play, nullptr);
  EXPECT_FLOAT_EQ(play->max.x - play->min.x, 1040 - 330 - 112);
  EXPECT_EQ(h.FindButton("Update the game"), nullptr);
  h.Click("Play");
  const std::vector<std::string> started{"start " + (h.dir / "install" / "rf2.exe").string()};
  EXPECT_EQ(h.os.calls, started);
  EXPECT_EQ(h.FindTextContaining("incomplete"), nullptr);
  // For two seconds the button says the game is starting, and a second click starts nothing.
  const char* const kStarting = "Starting Ravenfall II...";
  ASSERT_NE(h.FindButton(kStarting), nullptr);
  h.Click(kStarting);
  EXPECT_EQ(h.os.calls, started);
  // The screen reads its time from h.now, so no real waiting is needed. The two steps land at 1.9
  // and 2.1 seconds, on either side of the two-second limit.
  h.now += std::chrono::milliseconds(1900);
  h.Frame();
  EXPECT_NE(h.FindButton(kStarting), nullptr);
  h.now += std::chrono::milliseconds(200);
  h.Frame();
  EXPECT_EQ(h.FindButton(kStarting), nullptr);
  h.Click("Play");
  EXPECT_EQ(h.os.calls.size(), 2u);
}

// "Update the game" and "Rebuild" need the game files, the licence (or the tools already there)
// and an idle updater; "Play anyway" does not. A "Rebuild" that cannot be used says why.
TEST(HomeScreen, RebuildingNeedsTheFilesTheLicenceAndAnIdleUpdater) {
  // One row for each thing that can stand in the way, and rows for updater states that are not
  // busy and so must not block anything.
  struct Case {
    bool complete;
    bool licence;
    UpdateState state;
    bool can_rebuild;
    const char* tooltip;  // the start of Rebuild's
  };
  const char* const kWhat = "Build the installed version again";
  const char* const kWait = "Wait until Orvane has finished checking for or installing its own update.";
  const Case cases[] = {
      {true, true, UpdateState::Idle, true, kWhat},
      {false, true, UpdateState::Idle, false, "Rebuilding needs the game files in the install folder"},
      {true, false, UpdateState::Idle, false, "Rebuilding first downloads Microsoft's build tools"},
      {true, true, UpdateState::Checking, false, kWait},
      {true, true, UpdateState::Installing, false, kWait},
      {true, true, UpdateState::UpToDate, true, kWhat},
      {true, true, UpdateState::InstallFailed, true, kWhat},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.complete ? "complete" : "incomplete") + (c.licence ? "" : ", no licence") +
                             ", state " + std::to_string(static_cast<int>(c.state));
    // An older version is needed for "Update the game" and "Play anyway" to be on the screen at
    // all.
    Home home("1.0", c.complete);
    ScreenHarness& h = home.h;
    h.model().settings.license = c.licence;
    h.updater.view.state = c.state;
    h.Frame();
    h.Hover("Rebuild");
    EXPECT_NE(h.FindTextContaining(c.tooltip), nullptr) << name;
    // The button and the link work out their state separately in the screen's code, so both are
    // checked against the same expectation.
    EXPECT_EQ(h.FindButton("Update the game")->enabled, c.can_rebuild) << name;
    EXPECT_TRUE(h.FindButton("Play anyway")->enabled) << name;
    const RecordedText* warning =
        h.FindText("The game files in the install folder are incomplete - use \"Set up again\" to add them.");
    EXPECT_EQ(warning != nullptr, !c.complete) << name;
    if (warning != nullptr) {
      EXPECT_TRUE(SameColour(warning->colour, ColWarn)) << name;
    }
    // The updater's state is left out on purpose: while it is busy the link keeps its normal
    // colour, though clicking it does nothing.
    EXPECT_TRUE(SameColour(h.FindText("Rebuild")->colour, c.complete && c.licence ? ColText : ColDim)) << name;
    for (const char* action : {"Rebuild", "Update the game"}) {
      h.Click(action);
      // A build whose steps all succeed at once may be over before this line, so looking at
      // `running` alone could miss it.
      const bool started = h.pipeline().running.load() || h.pipeline().finished.load();
      EXPECT_EQ(started, c.can_rebuild) << name << ": " << action;
      if (!started) continue;
      h.WaitUntilFinished();
      // Without a reset the second action would meet the first one's finished build, and `started`
      // would be true whatever the click did.
      h.pipeline().Reset();
      h.Frame();
    }
  }
}

// An antivirus took rf2.exe after the build: the launcher reads the folder as it does at start and
// shows the home screen, not the wizard. The line that says how the game stands tells what
// happened, Play (or Play anyway) cannot start what is not there, and Rebuild puts it back.
TEST(HomeScreen, AnExecutableTheAntivirusTookDisablesPlayAndOffersRebuild) {
  const char* const kMissing =
      "rf2.exe is missing from the install folder. Windows Security or another antivirus may have removed it: restore "
      "it from its protection history, or press Rebuild.";
  // One version is current and the other is out of date, because the missing file has to override
  // both headers and disable the play button under either label.
  for (const char* version : {"1.1.0", "1.0"}) {
    SCOPED_TRACE(version);
    Home home(version);
    ScreenHarness& h = home.h;
    const std::filesystem::path install = h.model().settings.install;
    // The folder gets a version and the game files but no rf2.exe, so the refresh finds a complete
    // install that lacks just its executable.
    testing_support::WriteFile(install / "Orvane-install.ini", std::string("version=") + version + "\n");
    for (const char* name : {".orvane-extracted", "default.xex", "default.xexp"}) {
      testing_support::WriteFile(install / "game" / name, "x");
    }
    RefreshInstallState(h.model());
    h.Frame();

    const RecordedText* missing = h.FindText(kMissing);
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(SameColour(missing->colour, ColWarn));
    EXPECT_FLOAT_EQ(missing->pos.x, 330 + 56);
    // The buttons start at 236, so the long message must wrap and still end above them.
    EXPECT_LT(missing->pos.y + missing->extent.y, 236);  // above the buttons, wrapped to fit
    EXPECT_NE(h.FindText("Needs a rebuild"), nullptr);
    EXPECT_EQ(h.FindText("Ready to play"), nullptr);
    EXPECT_EQ(h.FindText("Update ready"), nullptr);
    EXPECT_EQ(h.FindTextContaining("is installed and up to date"), nullptr);
    EXPECT_EQ(h.FindTextContaining("Installed: Orvane"), nullptr);
    const RecordedButton* play = h.FindButton(std::string(version) == "1.0" ? "Play anyway" : "Play");
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(play->enabled);
    // The click must have no effect: a disabled button may not reach the OS.
    h.Click(std::string(play->label));
    EXPECT_TRUE(h.os.calls.empty());
    EXPECT_TRUE(SameColour(h.FindText("Rebuild")->colour, ColText));
    h.Click("Rebuild");
    h.WaitUntilFinished();
    // Shows that the link asked for a rebuild of the installed game and not for an ordinary build.
    EXPECT_TRUE(home.rebuild);
  }
}

TEST(HomeScreen, UntickingUpdateChecksSavesAtOnce) {
  Home home("1.1.0");
  ScreenHarness& h = home.h;
  ASSERT_TRUE(h.model().settings.check_updates);
  // Nothing has been written so far, so whatever is found after the click was saved by the click
  // itself.
  EXPECT_EQ(h.SavedSettings(), "");
  h.Click("##upd");
  EXPECT_FALSE(h.model().settings.check_updates);
  EXPECT_NE(h.SavedSettings().find("check_updates=0"), std::string::npos);
  const RecordedText* label = h.FindText("Check for Orvane updates when the launcher starts");
  ASSERT_NE(label, nullptr);
  const RecordedButton* box = h.FindButton("##upd");
  EXPECT_FLOAT_EQ(label->pos.x, box->max.x + 8);
}

TEST(HomeScreen, InstallCardShowsTheFolderAndItsLinks) {
  Home home("1.1.0");
  ScreenHarness& h = home.h;
  const RecordedText* folder = h.FindText((h.dir / "install").string());
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(folder->font, FontRole::Mono);
  // The screen's margin of 56 plus the card's inner padding of 20.
  EXPECT_FLOAT_EQ(folder->pos.x, 330 + 56 + 20);
  EXPECT_NE(h.FindText("INSTALLED IN"), nullptr);
  h.Click("Open folder");
  EXPECT_EQ(h.os.calls, std::vector<std::string>{"open " + (h.dir / "install").string()});
  h.Hover("Rebuild");
  EXPECT_NE(h.FindText("Build the installed version again (e.g. after changing PCs)"), nullptr);

  // Starts from a step other than 0, so that the reset to the first step can be seen.
  h.app().ui.wizard_step = 2;
  h.Click("Set up again with different files");
  EXPECT_TRUE(h.app().ui.setup_again);
  EXPECT_EQ(h.app().ui.wizard_step, 0);
  EXPECT_EQ(h.FindText("Ready to play"), nullptr);  // the wizard shows from the next frame
}

TEST(HomeScreen, PreviewWithNothingInstalledShowsAMadeUpCurrentInstall) {
  {
    ScreenHarness h;
    // Asks for the home screen although no game is installed. The made-up install has the
    // launcher's own version and complete files, so neither the update line nor the warning may
    // show.
    h.app().ui.preview = 4;
    h.Frame();
    EXPECT_NE(h.FindText("Orvane 1.1.0 is installed and up to date."), nullptr);
    EXPECT_EQ(h.FindTextContaining("incomplete"), nullptr);
    EXPECT_EQ(h.FindText("WHAT YOU'LL NEED"), nullptr);
  }
  ScreenHarness installed;  // a real install keeps its own state in the preview
  // Only the version is set, and the files stay incomplete. Both the update line and the warning
  // must therefore appear, which they would not if the preview had put its made-up values over the
  // real ones.
  installed.model().installed_version = "1.0";
  installed.app().ui.preview = 4;
  installed.Frame();
  EXPECT_NE(installed.FindText("Update ready"), nullptr);
  EXPECT_NE(installed.FindTextContaining("incomplete"), nullptr);
}

}  // namespace
}  // namespace launcher
