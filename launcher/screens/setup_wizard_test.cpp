/*
 * Drives the wizard through ScreenHarness, which runs frames and clicks and records the texts and
 * buttons drawn. Tests put finished or running classifications into the model, or set the step
 * directly, then run a frame and look at what was recorded, at the app state, at the saved
 * settings or at the calls made to the system. Between them they cover when each step can be left,
 * what is shown while something is missing or refused, and what the build receives. Positions are
 * those of scale 1 unless a test sets another.
 */
#include "launcher/screens/setup_wizard.h"

#include <gtest/gtest.h>

#include <atomic>

#include "launcher/ui/palette.h"
#include "testing/refused_writes.h"
#include "testing/screens/finished_classification.h"
#include "testing/screens/same_colour.h"
#include "testing/screens/screen_harness.h"
#include "testing/screens/stand_in_fonts.h"

namespace launcher {
namespace {

using testing_support::AddFinished;
using testing_support::Item;
using testing_support::ReadFile;
using testing_support::RoutedItem;
using testing_support::SameColour;
using testing_support::ScreenHarness;

// The indicator's columns at 96 DPI: content from x 378, 614 wide, four columns; marks at y 45.
ImVec2 StepMark(int i) { return ImVec2(378 + (i + 0.5f) * 614 / 4, 45); }

// The message is what the slot shows, so tests find the item by it; a refused game is given its
// own reason.
Verdict Game(bool ok, const char* message = "Ravenfall II (disc image) - verified.") {
  return Item(ContentKind::Game, ok, message, "/games/rf2.iso");
}
Verdict Update(bool ok) { return Item(ContentKind::TitleUpdate, ok, "Title Update #2 - verified.", "/tu/TU2"); }
// The row goes into the message, the path and the DLC slot alike, so a pack can be told from the
// others wherever it turns up.
Verdict Pack(int row, bool ok = true) {
  return Item(ContentKind::Dlc, ok, "pack " + std::to_string(row), "/dlc/" + std::to_string(row), row);
}

// A harness at scale 1 whose first frame is already drawn, so a test can look for texts and
// buttons at once. The step table can be replaced by a test that wants to watch the pipeline.
struct Wizard {
  explicit Wizard(StepTable steps = testing_support::StepsThatSucceed()) : h(1.0f, std::move(steps)) { h.Frame(); }
  void Give(Verdict v) {
    // The result enters the model as a finished classification and takes effect in the frame that
    // follows; without that frame the slot would still be empty.
    AddFinished(h.model(), RoutedItem(std::move(v)));
    h.Frame();
  }
  int Step() { return h.app().ui.wizard_step; }
  ScreenHarness h;
};

// Tries each mark from step 0 for the four combinations of accepted items. The last case is the
// telling one: an update without a game opens nothing, because step 1 already asks for the game.
TEST(SetupWizard, TheIndicatorReachesOnlyAsFarAsTheAcceptedItems) {
  struct Case {
    bool game, update;
    std::vector<int> reachable;  // from step 0, by a click on the indicator
  };
  const Case cases[] = {{false, false, {0}}, {true, false, {0, 1}}, {true, true, {0, 1, 2, 3}}, {false, true, {0}}};
  for (const Case& c : cases) {
    Wizard w;
    if (c.game) w.Give(Game(true));
    if (c.update) w.Give(Update(true));
    for (int target = 3; target >= 0; --target) {
      // Back to step 0 before each click, since going back is always allowed and would make a
      // lower mark reachable from wherever the last click led.
      w.h.app().ui.wizard_step = 0;
      w.h.ClickAt(StepMark(target));
      const bool reachable = std::find(c.reachable.begin(), c.reachable.end(), target) != c.reachable.end();
      // A click that is refused leaves the step at 0, so that is what an unreachable target must
      // show.
      EXPECT_EQ(w.Step(), reachable ? target : 0) << c.game << c.update << " to " << target;
    }
  }
}

// Looks at step 1 with the game accepted, where one frame holds all three kinds of mark: done,
// current and numbered.
TEST(SetupWizard, EachStepShowsItsHeadingMarksAndLabels) {
  Wizard w;
  w.Give(Game(true));
  w.h.app().ui.wizard_step = 1;
  w.h.Frame();
  const RecordedText* heading = w.h.FindText("Add Title Update #2");
  ASSERT_NE(heading, nullptr);
  EXPECT_FLOAT_EQ(heading->size, 29);
  EXPECT_FLOAT_EQ(heading->pos.y, 108);
  // Step 1 is current (its number in ColText), step 0 done, steps 2 and 3 numbered.
  const RecordedText* two = w.h.FindText("2");
  ASSERT_NE(two, nullptr);
  EXPECT_TRUE(SameColour(two->colour, ColText));
  EXPECT_EQ(w.h.FindText("1"), nullptr);  // a tick, not a number
  EXPECT_TRUE(SameColour(w.h.FindText("3")->colour, ColMuted));
  const RecordedText* label = w.h.FindText("Title Update");
  EXPECT_EQ(label->font, FontRole::Bold);
  // The centre of the mark, its radius and the gap under it: the label starts at 67.
  EXPECT_FLOAT_EQ(label->pos.y, 45 + 15 + 7);
  EXPECT_EQ(w.h.FindText("Your game")->font, FontRole::Body);
  EXPECT_NE(w.h.FindText("Which file?"), nullptr);
  EXPECT_NE(w.h.FindText("Not these"), nullptr);
}

// Follows a refused item through the slot and the bottom bar: the slot gives the reason in bold
// red, and the bar treats it like an empty slot.
TEST(SetupWizard, ARefusedGameShowsItsReasonAndKeepsNextDisabled) {
  Wizard w;
  const char* japanese = "This is the Japanese release (media ID 1E0F0DB6). Orvane needs the World release.";
  w.Give(Game(false, japanese));
  const RecordedText* reason = w.h.FindText(japanese);
  ASSERT_NE(reason, nullptr);
  EXPECT_TRUE(SameColour(reason->colour, ColBad));
  EXPECT_EQ(reason->font, FontRole::Bold);
  const RecordedButton* next = w.h.FindButton("Next");
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->enabled);
  // Nothing is being checked any more, so the hint asks for the game and not for patience.
  const RecordedText* hint = w.h.FindText("Add your game to continue");
  ASSERT_NE(hint, nullptr);
  // The hint is placed by its right edge, 16 before the button, so its left edge depends on how
  // long the text is.
  EXPECT_FLOAT_EQ(hint->pos.x + hint->extent.x, next->min.x - 16);
  // Clicking the disabled button must change nothing; the recorded state alone would not show
  // that.
  w.h.Click("Next");
  EXPECT_EQ(w.Step(), 0);
  EXPECT_NE(w.h.FindButton("Choose another..."), nullptr);
}

// A wrong file's notice stands between the heading and the step's explanation, which stays. The
// explanation keeps to its place above the slot: under a notice it scrolls to its end there.
TEST(SetupWizard, ANoticeStandsAboveTheExplanationWhichScrollsAboveTheSlot) {
  // Long enough to wrap over several lines, so that it takes the room the explanation needs.
  const std::string kRefusal =
      "\"holiday.jpg\" is not a Ravenfall II file. Expected the game (7D31A0F2C4B98E6650D2 package, .iso or game "
      "folder), TU_3K7W2PX_000000G000000.00000000000G4 or a DLC package.";
  struct Case {
    int step;
    const char* first;  // the explanation's first and last texts
    const char* last;
  };
  const Case cases[] = {
      {0, "Which version?",
       "A disc image (.iso) made from your disc, or a folder of the disc's files (with default.xex)."},
      {1, "Which file?", "Wherever you keep your title updates"},
  };
  // Run at two scales because the room between heading and slot is in scaled pixels; an offset
  // left unscaled would pass at 1 and fail at 1.5.
  for (float scale : {1.0f, 1.5f}) {
    for (const Case& c : cases) {
      const std::string name = "step " + std::to_string(c.step) + " at " + std::to_string(scale);
      ScreenHarness h(scale, testing_support::StepsThatSucceed(), testing_support::StandInFonts());
      h.app().ui.wizard_step = c.step;
      h.Frame();
      const float slot_top = 408 * scale;
      const RecordedText* last = h.FindTextContaining(c.last);
      ASSERT_NE(last, nullptr) << name;
      EXPECT_LE(last->pos.y + last->extent.y, slot_top) << name << ": without a notice it fits as it is";

      // An item of no known kind fits no slot, so the refusal has to appear as a notice on the
      // step the player is on.
      AddFinished(h.model(), RoutedItem(Item(ContentKind::None, false, kRefusal, "/holiday.jpg")));
      h.Frame();
      const RecordedText* heading = h.FindText(c.step == 0 ? "Add your copy of Ravenfall II" : "Add Title Update #2");
      const RecordedText* notice = h.FindText(kRefusal);
      const RecordedText* first = h.FindText(c.first);
      ASSERT_TRUE(heading && notice && first) << name;
      EXPECT_GE(notice->pos.y, heading->pos.y + heading->extent.y) << name;
      // The 8 is the gap drawn under the notice, scaled like everything else.
      EXPECT_GE(first->pos.y, notice->pos.y + notice->extent.y + 8 * scale) << name;
      EXPECT_LT(first->pos.y + first->extent.y, slot_top) << name;
      // Under the notice the last text lies at least partly below the slot's top, so there is
      // something to scroll; otherwise the check after scrolling would prove nothing.
      EXPECT_GT(h.FindTextContaining(c.last)->pos.y + h.FindTextContaining(c.last)->extent.y, slot_top) << name;
      // The pointer has to be over the explanation, since ImGui sends the wheel to the window
      // under it. The amount is larger than needed, so the text comes to rest at its end.
      h.Scroll(ImVec2(600 * scale, first->pos.y + 20 * scale), -20);
      h.Frame();
      last = h.FindTextContaining(c.last);
      EXPECT_LE(last->pos.y + last->extent.y, slot_top) << name << ": scrolled to its end";
      EXPECT_GE(last->pos.y, notice->pos.y + notice->extent.y) << name;
    }
  }
}

// Walks from an empty wizard to an enabled build and checks at each stop that the hint names what
// is still missing.
TEST(SetupWizard, HintsFollowWhatIsMissing) {
  Wizard w;
  auto running = testing_support::AddRunning(w.h.model());
  w.h.Frame();
  EXPECT_NE(w.h.FindText("Checking your file..."), nullptr);
  EXPECT_NE(w.h.FindText("Checking..."), nullptr);  // in the empty slot
  // Fulfilling the promise ends the check, and the next frame moves the accepted game into its
  // slot.
  running.set_value(RoutedItem(Game(true)));
  w.h.Frame();
  w.h.Click("Next");
  EXPECT_EQ(w.Step(), 1);
  EXPECT_NE(w.h.FindText("Add the title update to continue"), nullptr);
  w.Give(Update(true));
  w.h.Click("Next");
  // No DLC was given, so the button on step 2 is called "Skip" and still leads on.
  w.h.Click("Skip");
  ASSERT_EQ(w.Step(), 3);
  EXPECT_FALSE(w.h.FindButton("Build Ravenfall II")->enabled);
  EXPECT_NE(w.h.FindText("Accept the licence to build"), nullptr);
  w.h.Click("##license");
  EXPECT_TRUE(w.h.FindButton("Build Ravenfall II")->enabled);
  EXPECT_EQ(w.h.FindText("Accept the licence to build"), nullptr);
  // The box saves by itself; no build has been started at this point.
  EXPECT_NE(w.h.SavedSettings().find("license=1"), std::string::npos);
  auto later = testing_support::AddRunning(w.h.model());  // a classification still running holds the build
  w.h.Frame();
  EXPECT_FALSE(w.h.FindButton("Build Ravenfall II")->enabled);
  later.set_value(RoutedItem(Item(ContentKind::None, false, "", "")));
}

// With the game and the licence in place, only an accepted title update lets the build start: none,
// or one that was refused, keeps the button disabled and a click on it starts nothing.
TEST(SetupWizard, BuildStaysDisabledWithoutAnAcceptedTitleUpdate) {
  for (const bool refused_update : {false, true}) {
    SCOPED_TRACE(refused_update ? "a refused title update" : "no title update");
    Wizard w;
    w.Give(Game(true));
    // A refused update fills the slot without being accepted, while the other round leaves the
    // slot empty: the two ways in which UpdateAccepted can fail.
    if (refused_update) w.Give(Update(false));
    w.h.model().settings.license = true;
    w.h.app().ui.wizard_step = 3;
    w.h.Frame();
    const RecordedButton* build = w.h.FindButton("Build Ravenfall II");
    ASSERT_NE(build, nullptr);
    EXPECT_FALSE(build->enabled);
    w.h.Click("Build Ravenfall II");
    // Both flags are checked because a run that started and ended quickly would no longer be
    // running but would have finished.
    EXPECT_FALSE(w.h.pipeline().running);
    EXPECT_FALSE(w.h.pipeline().finished);
  }
}

// Moving between steps changes only the step: the items and the licence outlast three clicks on
// "Back", and one click on the last mark returns to a build that is ready.
TEST(SetupWizard, GoingBackFromTheInstallStepKeepsTheSlotsAndTheLicence) {
  Wizard w;
  w.Give(Game(true));
  w.Give(Update(true));
  w.h.model().settings.license = true;
  w.h.app().ui.wizard_step = 3;
  w.h.Frame();
  for (int i = 0; i < 3; ++i) w.h.Click("Back");
  ASSERT_EQ(w.Step(), 0);
  EXPECT_EQ(w.h.FindButton("Back"), nullptr);  // nothing installed: no Cancel either
  EXPECT_NE(w.h.FindText("Ravenfall II (disc image) - verified."), nullptr);
  EXPECT_TRUE(w.h.model().update_slot->ok);
  EXPECT_TRUE(w.h.model().settings.license);
  w.h.ClickAt(StepMark(3));
  // The jump from 0 to 3 works because both items are still accepted, and the button is enabled
  // because nothing it depends on was lost.
  EXPECT_TRUE(w.h.FindButton("Build Ravenfall II")->enabled);
}

// Holds the colour to the exact number of bytes and the text to the rounded one.
TEST(SetupWizard, FreeSpaceLineWarnsBelowTwentyTwoBillionBytesOnly) {
  struct Case {
    std::uint64_t bytes;
    const char* shown;
    bool warn;
  };
  // The first and third cases both print 22: 21.6 is below the limit and warns, 22.0 is not below
  // it and doesn't.
  const Case cases[] = {
      {21'600'000'000, "22", true}, {0, "0", true}, {22'000'000'000, "22", false}, {1'500'000'000'000, "1500", false}};
  for (const Case& c : cases) {
    Wizard w;
    w.Give(Game(true));
    w.Give(Update(true));
    w.h.model().settings.license = true;
    w.h.app().ui.wizard_step = 3;
    w.h.free_bytes = c.bytes;
    w.h.Frame();
    const std::string line = std::string("Needs about 22 GB of free space - this drive has ") + c.shown + " GB free.";
    const RecordedText* text = w.h.FindText(line);
    ASSERT_NE(text, nullptr) << line;
    EXPECT_TRUE(SameColour(text->colour, c.warn ? ColWarn : ColMuted)) << c.bytes;
    EXPECT_TRUE(w.h.FindButton("Build Ravenfall II")->enabled) << c.bytes;  // it only warns
  }
}

TEST(SetupWizard, DlcStepSkipsUntilAFolderWithAnAcceptedPackArrives) {
  Wizard w;
  w.h.app().ui.wizard_step = 2;
  w.h.Frame();
  EXPECT_TRUE(w.h.FindButton("Skip")->enabled);
  Routed scan;
  scan.scanned = true;
  scan.scan.folder = "/dlc";
  // Notes without any accepted pack, as when the chosen folder holds packages for something else.
  scan.scan.notes = {"A package for another game."};
  AddFinished(w.h.model(), scan);
  w.h.Frame();
  EXPECT_NE(w.h.FindButton("Skip"), nullptr);  // a folder without packs changes nothing
  // A single accepted row is enough to turn "Skip" into "Next"; the other rows stay as they were.
  scan.scan.dlc[2] = Pack(2);
  AddFinished(w.h.model(), scan);
  w.h.Frame();
  EXPECT_EQ(w.h.FindButton("Skip"), nullptr);
  EXPECT_TRUE(w.h.FindButton("Next")->enabled);
}

// "Build Ravenfall II" saves launcher.ini, clears the shortcut mark and starts the build with the
// accepted items, the DLC rows in row order.
TEST(SetupWizard, BuildSavesTheSettingsFirstAndSendsTheAcceptedRows) {
  std::string settings_at_start;
  BuildRequest seen;
  // The step table is needed to construct the wizard, yet its function wants the wizard's settings
  // file. The pointer is set after construction and is only followed once the build runs.
  Wizard* wizard = nullptr;
  StepTable steps = testing_support::StepsThatSucceed();
  // Reads the file from inside the pipeline, so finding the settings there shows that they were
  // saved before the build started and not after it.
  steps[kToolchainStep] = [&](Pipeline&, const BuildRequest& request) {
    settings_at_start = ReadFile(wizard->h.settings_file);
    seen = request;
    return true;
  };
  Wizard w(steps);
  wizard = &w;
  w.Give(Game(true));
  w.Give(Update(true));
  Routed scan;
  scan.scanned = true;
  scan.scan.folder = "/dlc";
  // Accepted and refused rows alternate, so the result shows both that refused ones are left out
  // and that the rest keep their order: rows 1 and 3 remain.
  scan.scan.dlc = {Pack(0, false), Pack(1), Pack(2, false), Pack(3)};
  AddFinished(w.h.model(), scan);
  w.h.model().settings.license = true;
  // Set beforehand, so that finding it false later shows that starting the build cleared it.
  w.h.app().ui.shortcut_added = true;
  w.h.app().ui.wizard_step = 3;
  w.h.Frame();
  w.h.Click("Build Ravenfall II");
  // The values captured by the step are read only after the pipeline has finished.
  w.h.WaitUntilFinished();
  EXPECT_NE(settings_at_start.find("install=" + (w.h.dir / "install").string()), std::string::npos);
  EXPECT_NE(settings_at_start.find("license=1"), std::string::npos);
  EXPECT_FALSE(w.h.app().ui.shortcut_added);
  EXPECT_EQ(seen.game.message, "Ravenfall II (disc image) - verified.");
  EXPECT_TRUE(seen.title_update.ok);
  ASSERT_EQ(seen.dlc.size(), 2u);
  EXPECT_EQ(seen.dlc[0].dlc_slot, 1);
  EXPECT_EQ(seen.dlc[1].dlc_slot, 3);
  EXPECT_EQ(seen.install_dir, w.h.dir / "install");
  EXPECT_FALSE(seen.rebuild_installed);
  EXPECT_FALSE(seen.payload_dir.empty());
  // One more frame, so that the screen takes up the finished build and shows its result.
  w.h.Frame();
  EXPECT_NE(w.h.FindText("Ravenfall II is ready"), nullptr);
}

TEST(SetupWizard, ChangeTakesTheChosenFolderAndCancellingKeepsTheOld) {
  Wizard w;
  w.h.app().ui.wizard_step = 3;
  w.h.Frame();
  const std::filesystem::path old_folder = w.h.model().settings.install;
  // No pick has been queued, so the picker returns nothing, which is what cancelling looks like:
  // the folder stays and nothing is written to the settings.
  w.h.Click("Change...");
  EXPECT_EQ(w.h.model().settings.install, old_folder);
  EXPECT_EQ(w.h.SavedSettings(), "");
  // A folder that already holds a built game switches to the home screen.
  const std::filesystem::path chosen = w.h.dir / "elsewhere";
  testing_support::WriteFile(chosen / "rf2.exe", "game");
  // Two folders in one answer, of which only the first may be taken.
  w.h.os.picks.push_back({chosen, w.h.dir / "second"});
  w.h.Click("Change...");
  // Two entries, as the cancelled picker counts as a call as well.
  EXPECT_EQ(w.h.os.calls, (std::vector<std::string>{"pick folder", "pick folder"}));
  EXPECT_EQ(w.h.model().settings.install, chosen);
  EXPECT_NE(w.h.SavedSettings().find("install=" + chosen.string()), std::string::npos);
  EXPECT_EQ(w.h.model().installed_version, "1.0");  // an executable without a record
  EXPECT_NE(w.h.FindText("Update ready"), nullptr);
}

// The install step tries writing into the folder when it is first shown and whenever a folder is
// chosen (the same one again included), never every frame. A folder Orvane cannot write to says so
// under the folder field, in red, with how to allow Orvane where Controlled folder access guards
// the folder, and Build stays disabled until a folder that can be written is chosen.
TEST(SetupWizard, AFolderThatCannotBeWrittenSaysSoUnderTheFolderAndKeepsBuildDisabled) {
  Wizard w;
  w.Give(Game(true));
  w.Give(Update(true));
  w.h.model().settings.license = true;
  testing_support::RefusedWrites refused(testing_support::Refusal(SystemRefusal::AccessDenied));
  // Held by reference, so exchanging the writer further down changes what the next probe uses.
  FolderAccess& access = w.h.context.services.folder_access;
  access.writer_platform = refused.Platforms();
  const std::filesystem::path documents = w.h.dir / "Documents";
  access.controlled_folders = [&] { return std::vector<std::filesystem::path>{documents}; };
  // Lies inside the folder reported as controlled, which is why the text expected below has the
  // second part on how to allow Orvane.
  const std::filesystem::path denied = documents / "Orvane";
  w.h.model().settings.install = denied;
  w.h.app().ui.wizard_step = 3;
  for (int frame = 0; frame < 3; ++frame) w.h.Frame();

  // Three frames but one attempt: the first records the folder as probed and the others find it
  // unchanged.
  EXPECT_EQ(refused.refused(), 1);
  const std::string text = std::string(kCannotWriteFolderText) + kControlledFolderText;
  const RecordedText* shown = w.h.FindText(text);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(SameColour(shown->colour, ColBad));
  EXPECT_GT(shown->pos.y, w.h.FindButton("Change...")->max.y);
  // Between the "Change..." button and the free space line, with one pixel of tolerance for
  // rounding.
  EXPECT_LT(shown->pos.y + shown->extent.y, w.h.FindTextContaining("Needs about 22 GB")->pos.y + 1);
  EXPECT_FALSE(w.h.FindButton("Build Ravenfall II")->enabled);

  w.h.os.picks.push_back({denied});
  w.h.Click("Change...");
  // The path is the same as before, so the comparison with the probed folder would not cause a new
  // attempt; choosing it does.
  EXPECT_EQ(refused.refused(), 2);
  EXPECT_NE(w.h.FindText(text), nullptr);

  // From here on writing is possible, and a new choice must clear the text and free the button.
  access.writer_platform = DestinationWriter::Platform::Make;
  w.h.os.picks.push_back({w.h.dir / "elsewhere"});
  w.h.Click("Change...");
  w.h.Frame();
  EXPECT_EQ(w.h.FindTextContaining("Orvane cannot write"), nullptr);
  EXPECT_TRUE(w.h.FindButton("Build Ravenfall II")->enabled);
  EXPECT_FALSE(std::filesystem::exists(w.h.dir / "elsewhere"));  // asked where it would be made
}

// With a version installed the wizard appears only because setup_again is set, so clearing it
// through "Cancel" has to bring back the home screen.
TEST(SetupWizard, LicenceLinkAndCancelWhenSettingUpAgain) {
  Wizard w;
  w.h.model().installed_version = "1.1.0";
  w.h.app().ui.setup_again = true;
  w.h.Frame();
  w.h.Click("Cancel");
  EXPECT_FALSE(w.h.app().ui.setup_again);
  EXPECT_NE(w.h.FindText("Ready to play"), nullptr);
  w.h.app().ui.setup_again = true;
  w.h.app().ui.wizard_step = 3;
  w.h.Frame();
  const RecordedText* read_it = w.h.FindText("Read it");
  ASSERT_NE(read_it, nullptr);
  EXPECT_TRUE(SameColour(read_it->colour, ColAccent));
  w.h.Click("Read it");
  // The whole list is compared, so this also shows that "Cancel" asked nothing of the system and
  // that the link was opened once.
  EXPECT_EQ(w.h.os.calls, std::vector<std::string>{"address https://go.microsoft.com/fwlink/?LinkId=2086102"});
}

}  // namespace
}  // namespace launcher
