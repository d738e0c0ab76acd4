#include "launcher/screens/content_slot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <thread>

#include "launcher/model/app_state.h"
#include "launcher/ui/palette.h"
#include "launcher/ui/text.h"
#include "testing/screens/finished_classification.h"
#include "testing/screens/same_colour.h"
#include "testing/screens/screen_harness.h"
#include "testing/screens/stand_in_fonts.h"

namespace launcher {
namespace {

using testing_support::AddFinished;
using testing_support::Item;
using testing_support::RoutedItem;
using testing_support::SameColour;
using testing_support::ScreenHarness;

// The slot area of the wizard at 96 DPI: (378, 408) to (992, 576).
constexpr float kMid = (378 + 992) / 2.0f;

TEST(ContentSlot, DlcSlotCountsItsAcceptedRows) {
  struct Case {
    std::filesystem::path folder;
    std::vector<int> accepted;
    std::vector<std::string> notes;
    bool empty;
    const char* title;
    const char* names;
    const char* extra;
  };
  const Case cases[] = {
      {"", {}, {}, true, "", "", ""},
      {"/usb/dlc", {3, 0}, {}, false, "2 of 4 found and verified", "Mission Mode, Alloy Vesk costume", ""},
      {"", {2}, {}, false, "1 of 4 found and verified", "Night Strider Vesk costume", ""},  // one package, no folder
      {"/usb/other",
       {},
       {"This package is for another game."},
       false,
       "No Ravenfall II DLC in this folder",
       "",
       "This package is for another game."},
  };
  for (const Case& c : cases) {
    LauncherModel model;
    model.dlc_state.folder = c.folder;
    model.dlc_state.notes = c.notes;
    for (int row : c.accepted) model.dlc_state.dlc[row] = Item(ContentKind::Dlc, true, "ok", "/p", row);
    const SlotContents contents = DescribeSlot(model, SlotKind::Dlc);
    EXPECT_EQ(contents.empty, c.empty) << c.title;
    EXPECT_EQ(contents.accepted, !c.accepted.empty()) << c.title;
    EXPECT_EQ(contents.title, c.title);
    EXPECT_EQ(contents.names, c.names);
    EXPECT_EQ(contents.extra, c.extra);
    EXPECT_EQ(contents.path, c.folder.string());
  }
}

struct SlotScreen {
  explicit SlotScreen(int step) {
    h.app().ui.wizard_step = step;
    h.Frame();
  }
  ScreenHarness h;
};

TEST(ContentSlot, EmptySlotsInviteADropWithTheirButtons) {
  struct Case {
    int step;
    const char* text;
    std::vector<std::pair<const char*, float>> buttons;  // label and width, left to right
  };
  const Case cases[] = {
      {0, "Drop your game here", {{"Browse for file...", 170}, {"Browse for folder...", 190}}},
      {1, "Drop the title update here", {{"Browse for file...", 170}}},
      {2, "Drop your DLC folder here", {{"Browse for folder...", 190}}},
  };
  for (const Case& c : cases) {
    SlotScreen s(c.step);
    const RecordedText* drop = s.h.FindText(c.text);
    ASSERT_NE(drop, nullptr) << c.text;
    EXPECT_FLOAT_EQ(drop->pos.x + 0.5f * drop->extent.x, kMid);
    EXPECT_FLOAT_EQ(drop->pos.y, 408 + 86);
    EXPECT_FLOAT_EQ(drop->size, 19);
    // A button is as wide as its place, or as its label needs with the frame's padding of 14.
    std::vector<float> widths;
    float total = 10 * (c.buttons.size() - 1.0f);
    for (const auto& [label, width] : c.buttons) {
      widths.push_back(std::max(width, std::ceil(MeasureText({FontRole::Bold, 16.5f, ColText}, label).x) + 2 * 14));
      total += widths.back();
    }
    float x = kMid - total / 2;
    for (std::size_t i = 0; i < c.buttons.size(); ++i) {
      const char* label = c.buttons[i].first;
      const RecordedButton* button = s.h.FindButton(label);
      ASSERT_NE(button, nullptr) << label;
      EXPECT_FLOAT_EQ(button->min.x, x) << label;
      EXPECT_FLOAT_EQ(button->max.x - button->min.x, widths[i]) << label;
      EXPECT_FLOAT_EQ(button->min.y, 576 - 38 - 18) << label;
      EXPECT_TRUE(button->enabled && !button->primary) << label;
      x += widths[i] + 10;
    }
  }
}

TEST(ContentSlot, PickedPathsAreClassifiedForTheirSlot) {
  SlotScreen s(0);
  s.h.os.picks.push_back({s.h.dir / "missing.iso"});
  s.h.Click("Browse for file...");
  s.h.Click("Browse for folder...");  // cancelled: nothing is added
  EXPECT_EQ(s.h.os.calls, (std::vector<std::string>{"pick file", "pick folder"}));
  for (int i = 0; i < 2000 && !s.h.model().pending.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    s.h.Frame();
  }
  // A path that is nothing usable fits no slot: its message shows above the explanation.
  EXPECT_FALSE(s.h.model().game_slot.has_value());
  const std::string message = "Not found: " + (s.h.dir / "missing.iso").string();
  const RecordedText* notice = s.h.FindText(message);
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(SameColour(notice->colour, ColBad));
  EXPECT_FLOAT_EQ(notice->size, 15);
  EXPECT_LT(notice->pos.y + notice->extent.y, 408);  // above the slot
  // The next such message replaces it at once.
  AddFinished(s.h.model(), RoutedItem(Item(ContentKind::None, false, "first", "")));
  s.h.Frame();
  AddFinished(s.h.model(), RoutedItem(Item(ContentKind::Dlc, false, "a refused pack", "/p", 1)));
  s.h.Frame();
  EXPECT_EQ(s.h.FindText("first"), nullptr);
  EXPECT_NE(s.h.FindText("a refused pack"), nullptr);
}

// A refusal no slot shows stays, however long the player takes to read it, until the next drop,
// pick or step change.
TEST(ContentSlot, TheNoticeLastsUntilTheNextDropPickOrStep) {
  const std::string kLong =
      "\"holiday.jpg\" is not a Ravenfall II file. Expected the game (7D31A0F2C4B98E6650D2 package, .iso or game "
      "folder), TU_3K7W2PX_000000G000000.00000000000G4 or a DLC package.";
  struct Case {
    const char* ended_by;
    std::function<void(ScreenHarness&)> act;
  };
  const Case cases[] = {
      {"nothing", [](ScreenHarness& h) { h.now += std::chrono::minutes(5); }},
      {"a drop",
       [](ScreenHarness& h) {
         std::lock_guard<std::mutex> guard(h.app().inbox.dropped_lock);
         h.app().inbox.dropped_paths.push_back(h.dir / "another.iso");
       }},
      {"a pick",
       [](ScreenHarness& h) {
         h.os.picks.push_back({h.dir / "picked.iso"});
         h.Click("Browse for file...");
       }},
      {"a cancelled pick", [](ScreenHarness& h) { h.Click("Browse for file..."); }},
      {"a step change", [](ScreenHarness& h) { h.app().ui.wizard_step = 0; }},
  };
  for (const Case& c : cases) {
    SlotScreen s(1);
    AddFinished(s.h.model(), RoutedItem(Item(ContentKind::None, false, kLong, "/holiday.jpg")));
    s.h.Frame();
    const RecordedText* notice = s.h.FindText(kLong);
    ASSERT_NE(notice, nullptr) << c.ended_by;
    // Wrapped within the content column under the heading, clear of the slot, and above the
    // step's explanation.
    EXPECT_FLOAT_EQ(notice->pos.x, 378) << c.ended_by;
    EXPECT_LE(notice->pos.x + notice->extent.x, 992) << c.ended_by;
    EXPECT_GT(notice->pos.y, s.h.FindText("Add Title Update #2")->pos.y) << c.ended_by;
    EXPECT_LT(notice->pos.y + notice->extent.y, 408) << c.ended_by;
    ASSERT_NE(s.h.FindText("Which file?"), nullptr) << c.ended_by;
    EXPECT_GT(s.h.FindText("Which file?")->pos.y, notice->pos.y) << c.ended_by;
    c.act(s.h);
    s.h.Frame();
    const bool stays = std::string(c.ended_by) == "nothing" || std::string(c.ended_by) == "a cancelled pick";
    EXPECT_EQ(s.h.FindText(kLong) != nullptr, stays) << c.ended_by;
  }
}

TEST(ContentSlot, DlcFolderPickerScansTheFolder) {
  SlotScreen s(2);
  s.h.os.picks.push_back({s.h.dir / "dlc"});
  std::filesystem::create_directories(s.h.dir / "dlc");
  s.h.Click("Browse for folder...");
  for (int i = 0; i < 2000 && !s.h.model().pending.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    s.h.Frame();
  }
  const RecordedText* title = s.h.FindText("No Ravenfall II DLC in this folder");
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(SameColour(title->colour, ColBad));
  EXPECT_NE(s.h.FindShownPath(s.h.dir / "dlc"), nullptr);
  EXPECT_NE(s.h.FindButton("Choose another folder..."), nullptr);
}

// The game slot's folder picker takes a game folder: the folder is classified as one, never
// searched for DLC (which would fill the DLC slot instead).
TEST(ContentSlot, GameFolderPickerClassifiesAGameFolder) {
  SlotScreen s(0);
  std::filesystem::create_directories(s.h.dir / "picked");
  s.h.os.picks.push_back({s.h.dir / "picked"});
  s.h.Click("Browse for folder...");
  ASSERT_EQ(s.h.os.calls, std::vector<std::string>{"pick folder"});
  for (int i = 0; i < 2000 && !s.h.model().pending.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    s.h.Frame();
  }
  ASSERT_TRUE(s.h.model().pending.empty());
  EXPECT_TRUE(s.h.model().dlc_state.folder.empty());
  EXPECT_NE(s.h.FindTextContaining("This folder holds no Ravenfall II game files"), nullptr);
}

void Drop(ScreenHarness& h, const std::filesystem::path& path) {
  {
    std::lock_guard<std::mutex> guard(h.app().inbox.dropped_lock);
    h.app().inbox.dropped_paths.push_back(path);
  }
  h.Frame();
  for (int i = 0; i < 5000 && !h.model().pending.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    h.Frame();
  }
  h.Frame();
}

// On the DLC step a dropped folder is what the DLC slot's picker would make of it; elsewhere it
// is judged as the game.
TEST(ContentSlot, AFolderDroppedOnTheDlcStepIsSearchedForDlc) {
  for (int step : {2, 0}) {
    SlotScreen s(step);
    std::filesystem::create_directories(s.h.dir / "empty");
    s.h.model().dlc_state.dlc[1] = Item(ContentKind::Dlc, true, "Ashen Vesk costume - verified.", "/old", 1);
    Drop(s.h, s.h.dir / "empty");
    if (step == 2) {
      EXPECT_EQ(s.h.model().dlc_state.folder, s.h.dir / "empty");
      EXPECT_FALSE(s.h.model().dlc_state.dlc[1].ok);  // the search's result replaces the rows
      EXPECT_NE(s.h.FindText("No Ravenfall II DLC in this folder"), nullptr);
      EXPECT_FALSE(s.h.app().ui.notice.has_value());
    } else {
      EXPECT_TRUE(s.h.model().dlc_state.dlc[1].ok);
      ASSERT_TRUE(s.h.app().ui.notice.has_value());
      EXPECT_EQ(s.h.app().ui.notice->text.rfind("This folder holds no Ravenfall II game files", 0), 0u);
    }
  }
}

// A DLC pack added while another step shows fills its row and says so; on the DLC step the
// slot itself shows it.
TEST(ContentSlot, APackAddedFromAnotherStepIsAnnounced) {
  for (int step : {1, 2}) {
    SlotScreen s(step);
    AddFinished(s.h.model(), RoutedItem(Item(ContentKind::Dlc, true, "Mission Mode - verified.", "/pack", 0)));
    s.h.Frame();
    EXPECT_TRUE(s.h.model().dlc_state.dlc[0].ok) << step;
    const RecordedText* notice = s.h.FindText("Added to the DLC step: Mission Mode");
    EXPECT_EQ(notice != nullptr, step == 1) << step;
    if (notice != nullptr) {
      EXPECT_TRUE(SameColour(notice->colour, ColMuted));
    }
  }
}

TEST(ContentSlot, VerdictsShowTheirMarkTitleAndPath) {
  SlotScreen s(1);
  AddFinished(s.h.model(), RoutedItem(Item(ContentKind::TitleUpdate, false, "This is Title Update #3.", "/tu/TU3")));
  s.h.Frame();
  const RecordedText* title = s.h.FindText("This is Title Update #3.");
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(SameColour(title->colour, ColBad));
  EXPECT_FLOAT_EQ(title->pos.x, 378 + 78);
  EXPECT_FLOAT_EQ(title->pos.y, 408 + 30);
  const RecordedText* path = s.h.FindText("/tu/TU3");
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->font, FontRole::Mono);
  EXPECT_FLOAT_EQ(path->size, 13.5f);
  const RecordedButton* another = s.h.FindButton("Choose another...");
  ASSERT_NE(another, nullptr);
  EXPECT_FLOAT_EQ(another->min.x, 378 + 78);
  EXPECT_FLOAT_EQ(another->max.x - another->min.x, 200);

  // A path too long for its line is shortened in the middle, and shown whole while hovered.
  const std::string long_path =
      "/media/usb/Content/0000000000000000/4B530E29/000B0000/" + std::string(120, 'x') + "/TU3";
  AddFinished(s.h.model(), RoutedItem(Item(ContentKind::TitleUpdate, false, "This is Title Update #3.", long_path)));
  s.h.Frame();
  const RecordedText* shortened = nullptr;
  for (const RecordedText& text : s.h.ui.recorder().texts) {
    if (text.font == FontRole::Mono && text.text.find("...") != std::string::npos) shortened = &text;
  }
  ASSERT_NE(shortened, nullptr);
  EXPECT_LE(shortened->pos.x + shortened->extent.x, 992 - 22);
  EXPECT_LT(shortened->pos.y + shortened->extent.y, 576 - 38 - 18);  // clear of the button below
  EXPECT_EQ(shortened->text.substr(shortened->text.size() - 4), "/TU3");
  s.h.Hover(shortened->text);
  EXPECT_NE(s.h.FindText(long_path), nullptr);

  // A game dropped at step 1 fills the game slot, shown when going back.
  AddFinished(s.h.model(),
              RoutedItem(Item(ContentKind::Game, true, "Ravenfall II (disc image) - verified.", "/g.iso")));
  s.h.Frame();
  ASSERT_TRUE(s.h.model().game_slot.has_value());
  s.h.Click("Back");
  EXPECT_TRUE(SameColour(s.h.FindText("Ravenfall II (disc image) - verified.")->colour, ColText));
}

// A title of three lines lifts the verdict's lines so that the path keeps 12 clear of the button
// below; shorter titles start where they always do. With the fonts of the screenshots.
TEST(ContentSlot, ALongTitleKeepsThePathClearOfTheButton) {
  struct Case {
    const char* title;
    bool lifted;
  };
  const Case cases[] = {
      {"Ravenfall II (disc image) - verified.", false},
      {"This is the right release (media ID 5A3C9E17) but default.xex has been modified or is damaged. Use an "
       "unmodified copy.",
       true},
  };
  for (float scale : {1.0f, 1.5f}) {
    for (const Case& c : cases) {
      ScreenHarness h(scale, testing_support::StepsThatSucceed(), testing_support::StandInFonts());
      AddFinished(h.model(), RoutedItem(Item(ContentKind::Game, !c.lifted, c.title, "C:\\orvane-dropped.iso")));
      h.Frame();
      const RecordedText* title = h.FindText(c.title);
      const RecordedText* path = h.FindText("C:\\orvane-dropped.iso");
      const RecordedButton* button = h.FindButton("Choose another...");
      ASSERT_TRUE(title && path && button) << scale;
      EXPECT_EQ(title->pos.y < (408 + 30) * scale, c.lifted) << c.title << " at " << scale;
      EXPECT_GE(title->pos.y, (408 + 14) * scale) << scale;
      EXPECT_GE(title->extent.y, c.lifted ? 2.5f * title->size : 0) << "three lines at " << scale;
      EXPECT_LE(path->pos.y + path->extent.y + 12 * scale, button->min.y + 0.01f) << c.title << " at " << scale;
    }
  }
}

// While a build runs every slot button is disabled and drops are discarded.
TEST(ContentSlot, NothingCanBeAddedWhileABuildRuns) {
  ScreenHarness h(1.0f, testing_support::StepsThatRunUntilCancelled());
  h.StartBuild();
  h.app().ui.preview = 0;  // the wizard over a running build
  h.os.picks.push_back({h.dir / "game.iso"});
  h.Frame();
  for (const char* label : {"Browse for file...", "Browse for folder..."}) {
    ASSERT_NE(h.FindButton(label), nullptr) << label;
    EXPECT_FALSE(h.FindButton(label)->enabled) << label;
    h.Click(label);
  }
  {
    std::lock_guard<std::mutex> guard(h.app().inbox.dropped_lock);
    h.app().inbox.dropped_paths.push_back(h.dir / "dropped.iso");
  }
  h.Frame();
  EXPECT_TRUE(h.os.calls.empty());
  EXPECT_TRUE(h.model().pending.empty());
  EXPECT_TRUE(h.app().inbox.dropped_paths.empty());
  h.pipeline().cancel_requested = true;
}

}  // namespace
}  // namespace launcher
