#include "launcher/ui/widgets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "imgui_internal.h"
#include "launcher/ui/palette.h"
#include "launcher/ui/text.h"
#include "testing/screens/headless_ui.h"

namespace launcher {
namespace {

using testing_support::HeadlessUi;

// A window over the whole display to draw widgets into.
template <typename Draw>
auto InWindow(Draw draw) {
  return [draw] {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin("test", nullptr, ImGuiWindowFlags_NoDecoration);
    draw();
    ImGui::End();
  };
}

// The colours of a draw list's vertices, and how far its vertices reach from a centre.
struct Drawn {
  std::vector<ImU32> colours;
  float reach = 0;
  bool Has(const ImVec4& colour) const {
    const ImU32 wanted = ImGui::ColorConvertFloat4ToU32(colour);
    for (ImU32 c : colours) {
      if (c == wanted) return true;
    }
    return false;
  }
};

Drawn DrawMark(MarkKind kind, float radius, int number = 0) {
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const int first = draw->VtxBuffer.Size;
  const ImVec2 centre(200, 200);
  StatusMark(draw, centre, radius, kind, number);
  Drawn drawn;
  for (int i = first; i < draw->VtxBuffer.Size; ++i) {
    const ImDrawVert& v = draw->VtxBuffer[i];
    if ((v.col >> IM_COL32_A_SHIFT) == 0) continue;  // the transparent edge of anti-aliasing
    drawn.colours.push_back(v.col);
    drawn.reach = std::max(drawn.reach, std::hypot(v.pos.x - centre.x, v.pos.y - centre.y));
  }
  return drawn;
}

TEST(StatusMark, EachKindDrawsInItsColours) {
  HeadlessUi ui;
  struct Case {
    MarkKind kind;
    std::vector<ImVec4> colours;
    const char* number;  // the text inside, if any
    ImVec4 number_colour;
  };
  const Case cases[] = {
      {MarkKind::Ring, {ColDim}, nullptr, {}},
      {MarkKind::Done, {ColGood, ColBackground}, nullptr, {}},
      {MarkKind::Failed, {ColBad, ColBackground}, nullptr, {}},
      {MarkKind::Busy, {ColBorder, ColAccent}, nullptr, {}},
      {MarkKind::Number, {ColDim}, "3", ColMuted},
      {MarkKind::Current, {ColAccentDeep}, "3", ColText},
  };
  for (const Case& c : cases) {
    Drawn drawn;
    ui.Frame(InWindow([&] { drawn = DrawMark(c.kind, 20, 3); }));
    for (const ImVec4& colour : c.colours) {
      EXPECT_TRUE(drawn.Has(colour)) << "kind " << static_cast<int>(c.kind);
    }
    const RecordedText* number = ui.recorder().FindText("3");
    ASSERT_EQ(number != nullptr, c.number != nullptr) << "kind " << static_cast<int>(c.kind);
    if (number == nullptr) continue;
    EXPECT_EQ(number->font, FontRole::Bold);
    EXPECT_FLOAT_EQ(number->size, 1.15f * 20);
    EXPECT_EQ(number->colour.x, c.number_colour.x);
    // Centred: the text box's middle is at the centre, its top 0.52 of its height above.
    EXPECT_NEAR(number->pos.x + 0.5f * number->extent.x, 200, 0.01f);
    EXPECT_NEAR(number->pos.y + 0.52f * number->extent.y, 200, 0.01f);
  }
}

// How far a plain ring of the library reaches at a line thickness, measured as DrawMark does.
float RingReach(float radius, float thickness) {
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const int first = draw->VtxBuffer.Size;
  draw->AddCircle(ImVec2(200, 200), radius, ImGui::GetColorU32(ColDim), 0, thickness);
  float reach = 0;
  for (int i = first; i < draw->VtxBuffer.Size; ++i) {
    const ImDrawVert& v = draw->VtxBuffer[i];
    if ((v.col >> IM_COL32_A_SHIFT) != 0) reach = std::max(reach, std::hypot(v.pos.x - 200, v.pos.y - 200));
  }
  return reach;
}

// The ring's line is 0.14 r thick but never under 1.5 pixels, and that minimum is in pixels at
// every scale.
TEST(StatusMark, ThinnestLineIsOneAndAHalfPixelsAtEveryScale) {
  for (float scale : {1.0f, 2.0f}) {
    HeadlessUi ui(scale);
    Drawn small, large;
    float at_minimum = 0, unclamped = 0, at_fraction = 0;
    ui.Frame(InWindow([&] {
      small = DrawMark(MarkKind::Ring, 4);
      large = DrawMark(MarkKind::Ring, 40);
      at_minimum = RingReach(0.86f * 4, 1.5f);
      unclamped = RingReach(0.86f * 4, 0.14f * 4);
      at_fraction = RingReach(0.86f * 40, 0.14f * 40);
    }));
    EXPECT_FLOAT_EQ(small.reach, at_minimum) << "scale " << scale;
    EXPECT_NE(small.reach, unclamped) << "scale " << scale;
    EXPECT_FLOAT_EQ(large.reach, at_fraction) << "scale " << scale;
  }
}

TEST(ActionButton, FiresOnlyWhenEnabledAndClicked) {
  HeadlessUi ui;
  for (bool enabled : {true, false}) {
    int fired = 0;
    const auto draw = InWindow([&] {
      ImGui::SetCursorScreenPos(ImVec2(100, 100));
      if (ActionButton("Build", ImVec2(170, 46), true, enabled)) ++fired;
    });
    ui.Frame(draw);
    const RecordedButton* button = ui.recorder().FindButton("Build");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->enabled, enabled);
    ui.Click(testing_support::Centre(button->min, button->max), draw);
    EXPECT_EQ(fired, enabled ? 1 : 0) << (enabled ? "enabled" : "disabled");
    ui.MoveMouse(ImVec2(0, 0), draw);
  }
}

// At 150 % a primary button is 1.5 times its size, its label 27 pixels; body text is 24 pixels.
TEST(ActionButton, SizesFollowTheScale) {
  HeadlessUi ui(1.5f);
  ui.Frame(InWindow([] {
    ImGui::SetCursorScreenPos(ImVec2(10, 10));
    ActionButton("Play", ImVec2(180, 48), true, true);
    ActionButton("Done", ImVec2(100, 48), false, true);
    Text({FontRole::Body, 16, ColText}, "body");
  }));
  const RecordedButton* play = ui.recorder().FindButton("Play");
  ASSERT_NE(play, nullptr);
  EXPECT_FLOAT_EQ(play->max.x - play->min.x, 270);
  EXPECT_FLOAT_EQ(play->max.y - play->min.y, 72);
  EXPECT_FLOAT_EQ(play->label_size, 27);
  EXPECT_NEAR(ui.recorder().FindButton("Done")->label_size, 16.5f * 1.5f, 0.5f);  // the library rounds sizes
  EXPECT_FLOAT_EQ(ui.recorder().FindText("body")->size, 24);
}

// A label wider than its button's width widens the button instead of losing its end.
TEST(ActionButton, ALabelWiderThanItsPlaceWidensTheButton) {
  for (float scale : {1.0f, 1.5f}) {
    HeadlessUi ui(scale);
    ui.Frame(InWindow([] {
      ImGui::SetCursorScreenPos(ImVec2(10, 10));
      ActionButton("Choose another folder...", ImVec2(100, 38), false, true);
      ActionButton("OK", ImVec2(100, 38), false, true);
    }));
    const RecordedButton* wide = ui.recorder().FindButton("Choose another folder...");
    ASSERT_NE(wide, nullptr);
    const float label = MeasureText({FontRole::Bold, 16.5f, ColText}, "Choose another folder...").x;
    EXPECT_GE(wide->max.x - wide->min.x, label + 2 * 14 * scale) << scale;
    EXPECT_LE(wide->max.x - wide->min.x, label + 2 * 14 * scale + 1) << scale;  // whole pixels
    const RecordedButton* narrow = ui.recorder().FindButton("OK");
    EXPECT_FLOAT_EQ(narrow->max.x - narrow->min.x, 100 * scale);
  }
}

// Unticked, the box's panel grey alone hardly shows on the window's near-black: it is outlined.
TEST(CheckBox, AnUntickedBoxIsOutlined) {
  HeadlessUi ui;
  bool ticked = false;
  Drawn drawn;
  ui.Frame(InWindow([&] {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const int first = draw->VtxBuffer.Size;
    CheckBox("##box", &ticked);
    for (int i = first; i < draw->VtxBuffer.Size; ++i) drawn.colours.push_back(draw->VtxBuffer[i].col);
  }));
  EXPECT_TRUE(drawn.Has(ColDim));
}

// Tooltips have padding around their text and round corners at every scale (the theme's window
// padding is none), and a tooltip that would pass the window's edge is kept inside it.
TEST(Tooltip, HasPaddingRoundCornersAndStaysInTheWindow) {
  for (float scale : {1.0f, 1.5f}) {
    HeadlessUi ui(scale);
    const float right = 1040 * scale;
    const auto draw = InWindow([&] {
      ImGui::SetCursorScreenPos(ImVec2(right - 60, 100));
      LinkText("Rebuild", 15.5f, ColText);
      HoverTooltip("Build the installed version again (e.g. after changing PCs)");
    });
    ui.Frame(draw);
    const RecordedText link = *ui.recorder().FindText("Rebuild");
    ui.MoveMouse(ImVec2(link.pos.x + 5, link.pos.y + 5), draw);
    ui.Frame(draw);
    const RecordedText* tip = ui.recorder().FindText("Build the installed version again (e.g. after changing PCs)");
    ASSERT_NE(tip, nullptr) << scale;
    const ImGuiWindow* window = ImGui::FindWindowByName("##Tooltip_00");
    ASSERT_NE(window, nullptr);
    EXPECT_FLOAT_EQ(tip->pos.x - window->Pos.x, 10 * scale);
    EXPECT_FLOAT_EQ(tip->pos.y - window->Pos.y, 6 * scale);
    EXPECT_FLOAT_EQ(window->WindowRounding, 8 * scale);
    EXPECT_LE(window->Pos.x + window->Size.x, right) << scale;
  }
}

TEST(LinkText, UnderlinedWithAHandWhileHoveredAndClickable) {
  HeadlessUi ui;
  int clicks = 0;
  int underline_vertices = 0;
  const auto draw = InWindow([&] {
    ImGui::SetCursorScreenPos(ImVec2(50, 50));
    ImDrawList* list = ImGui::GetWindowDrawList();
    const int before = list->VtxBuffer.Size;
    if (LinkText("Check now", 15, ColMuted)) ++clicks;
    const RecordedText* text = ActiveTextRecorder()->FindText("Check now");
    underline_vertices = 0;
    for (int i = before; i < list->VtxBuffer.Size; ++i) {
      if (std::abs(list->VtxBuffer[i].pos.y - (text->pos.y + text->extent.y)) < 1.0f) ++underline_vertices;
    }
  });
  ui.Frame(draw);
  const RecordedText link = *ui.recorder().FindText("Check now");
  EXPECT_EQ(link.font, FontRole::Body);
  EXPECT_FLOAT_EQ(link.size, 15);
  EXPECT_EQ(underline_vertices, 0);
  const ImVec2 centre(link.pos.x + 0.5f * link.extent.x, link.pos.y + 0.5f * link.extent.y);
  ui.MoveMouse(centre, draw);
  EXPECT_GT(underline_vertices, 0);
  EXPECT_EQ(ImGui::GetMouseCursor(), ImGuiMouseCursor_Hand);
  ui.Click(centre, draw);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace launcher
