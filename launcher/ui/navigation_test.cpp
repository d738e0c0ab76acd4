#include "launcher/ui/navigation.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "launcher/ui/controller_hints.h"
#include "launcher/ui/gamepad.h"
#include "launcher/ui/palette.h"
#include "launcher/ui/widgets.h"
#include "testing/screens/headless_ui.h"

namespace launcher {
namespace {

using testing_support::HeadlessUi;

// Two buttons and a link with a tooltip, the second button the main action and the first a Back,
// in a window of the display's size, with the hint row under them.
struct Screen {
  explicit Screen(float scale = 1.0f) : ui(scale) {}

  void Draw() {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin("test", nullptr, ImGuiWindowFlags_NoDecoration);
    {
      NavigationFrame frame(state);
      ImGui::SetCursorScreenPos(Px(100, 100));
      NextItemIsBack();
      if (ActionButton("Back", ImVec2(120, 46), false, true)) ++backs;
      ImGui::SameLine(0, Px(10));
      NextItemIsMainAction();
      if (ActionButton("Next", ImVec2(170, 46), true, true)) ++nexts;
      ImGui::SetCursorScreenPos(Px(100, 200));
      LinkText("Game logs", 15, ColMuted);
      HoverTooltip("One log per play session.");
      DrawControllerHints(0, ImGui::GetIO().DisplaySize.y);
    }
    ImGui::End();
  }
  std::function<void()> Drawer() {
    return [this] { Draw(); };
  }
  const std::optional<RecordedFocus>& Focus() { return ui.recorder().focus; }

  HeadlessUi ui;
  NavigationState state;
  int backs = 0, nexts = 0;
};

TEST(Navigation, TheRingShowsOnlyAfterKeysAndGoesWithTheMouse) {
  Screen s(1.5f);
  s.ui.Frame(s.Drawer());
  s.ui.Frame(s.Drawer());
  ASSERT_TRUE(s.Focus());
  EXPECT_EQ(s.Focus()->label, "Next");  // the main action has the focus from the start
  EXPECT_FALSE(s.Focus()->ring);        // but a mouse player sees no ring
  s.ui.MoveMouse(ImVec2(5, 5), s.Drawer());
  EXPECT_FALSE(s.Focus()->ring);

  s.ui.PressKey(ImGuiKey_LeftArrow, 0, s.Drawer());
  ASSERT_TRUE(s.Focus());
  EXPECT_EQ(s.Focus()->label, "Back");
  EXPECT_TRUE(s.Focus()->ring);
  EXPECT_FLOAT_EQ(s.Focus()->ring_thickness, 3);  // 2 pixels at 96 DPI, at 150 %

  s.ui.PressKey(ImGuiKey_Tab, 0, s.Drawer());  // Tab goes the same way as the arrows
  EXPECT_EQ(s.Focus()->label, "Next");

  s.ui.MoveMouse(ImVec2(6, 6), s.Drawer());
  EXPECT_FALSE(s.Focus()->ring);
  EXPECT_EQ(s.backs + s.nexts, 0);
}

TEST(Navigation, BackAndEscapePressTheBackItemAndTheFocusedItemsTooltipShows) {
  Screen s;
  s.ui.Frame(s.Drawer());
  s.ui.PressKey(ImGuiKey_Escape, 0, s.Drawer());
  s.ui.PressButtons(kPadB, s.Drawer());
  EXPECT_EQ(s.backs, 2);
  EXPECT_EQ(s.nexts, 0);
  EXPECT_EQ(s.Focus()->label, "Next");  // Escape keeps the focus where it was
  EXPECT_EQ(s.ui.recorder().FindText("One log per play session."), nullptr);
  s.ui.PressKey(ImGuiKey_DownArrow, 0, s.Drawer());
  EXPECT_EQ(s.Focus()->label, "Game logs");
  EXPECT_NE(s.ui.recorder().FindText("One log per play session."), nullptr);
  s.ui.PressKey(ImGuiKey_Space, 0, s.Drawer());
  EXPECT_EQ(s.backs + s.nexts, 2);  // the link was pressed, not a button
}

TEST(Navigation, TheHintRowFollowsTheControllerUntilTheMouseMoves) {
  Screen s;
  s.ui.Frame(s.Drawer());
  s.ui.PressKey(ImGuiKey_RightArrow, 0, s.Drawer());
  EXPECT_EQ(s.state.mode, InputMode::Keyboard);
  EXPECT_EQ(s.ui.recorder().FindText("Select"), nullptr);  // a keyboard player needs no controller hints

  s.ui.PressButtons(kPadLeft, s.Drawer());
  const RecordedText* select = s.ui.recorder().FindText("Select");
  const RecordedText* back = s.ui.recorder().FindText("Back");
  ASSERT_NE(select, nullptr);
  ASSERT_NE(back, nullptr);
  EXPECT_LT(select->pos.x, back->pos.x);
  EXPECT_GT(select->pos.y, 680 - 30);   // along the bottom
  EXPECT_EQ(s.Focus()->label, "Next");  // from the link, one back in reading order

  s.ui.MoveMouse(ImVec2(5, 5), s.Drawer());  // where the mouse rests: no move yet
  EXPECT_NE(s.ui.recorder().FindText("Select"), nullptr);
  s.ui.MoveMouse(ImVec2(6, 5), s.Drawer());
  EXPECT_EQ(s.ui.recorder().FindText("Select"), nullptr);
}

TEST(Navigation, TheLeftStickMovesTheFocus) {
  Screen s;
  s.ui.Frame(s.Drawer());
  for (std::int16_t x : {std::int16_t{-5000}, std::int16_t{-32768}}) {  // inside the dead zone, then past it
    GamepadState pad{true};
    pad.left_x = x;
    FeedGamepad(ImGui::GetIO(), pad);
    s.ui.Frame(s.Drawer());
    FeedGamepad(ImGui::GetIO(), GamepadState{true});
    s.ui.Frame(s.Drawer());
    s.ui.Frame(s.Drawer());
    EXPECT_EQ(s.Focus()->label, x == -5000 ? "Next" : "Back") << x;
  }
}

TEST(GamepadActivity, ChangesWithWhatNavigationReactsTo) {
  struct Case {
    GamepadState pad;
    bool active;
  };
  const Case cases[] = {
      {GamepadState{}, false},
      {GamepadState{false, kPadA}, false},  // no controller
      {GamepadState{true}, false},
      {GamepadState{true, 0, 7000, -7000}, false},  // a stick at rest near its centre
      {GamepadState{true, kPadA}, true},
      {GamepadState{true, 0, 0, -30000}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GamepadActivity(c.pad) != 0, c.active) << c.pad.buttons << " " << c.pad.left_x << " " << c.pad.left_y;
  }
  EXPECT_NE(GamepadActivity({true, kPadA}), GamepadActivity({true, kPadB}));
  EXPECT_NE(GamepadActivity({true, 0, 0, 30000}), GamepadActivity({true, 0, 0, -30000}));
}

}  // namespace
}  // namespace launcher
