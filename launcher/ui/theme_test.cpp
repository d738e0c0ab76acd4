/*
 * Checks the theme by applying it at two scales in a row and comparing the resulting style with
 * numbers worked out by hand. The sizes expected are the theme's 96 DPI values times 1.5, and the
 * colours come from the palette or are repeated as literals. The test needs only a library
 * context, with no window or frame, because the style lives in the context.
 */
#include "launcher/ui/theme.h"

#include <gtest/gtest.h>

#include <cmath>

#include "imgui.h"
#include "launcher/ui/palette.h"

namespace launcher {
namespace {

// The field's name goes into the failure message, since the line reported is the one in here,
// whichever field was being compared.
void ExpectVec2(ImVec2 actual, float x, float y, const char* name) {
  EXPECT_FLOAT_EQ(actual.x, x) << name;
  EXPECT_FLOAT_EQ(actual.y, y) << name;
}

void ExpectColour(const ImVec4& actual, const ImVec4& expected, const char* name) {
  EXPECT_FLOAT_EQ(actual.x, expected.x) << name;
  EXPECT_FLOAT_EQ(actual.y, expected.y) << name;
  EXPECT_FLOAT_EQ(actual.z, expected.z) << name;
  EXPECT_FLOAT_EQ(actual.w, expected.w) << name;
}

// Every field the theme sets, at 150 %, after a first application at another scale: a DPI change
// starts again from the library's defaults, so nothing is scaled twice.
TEST(Theme, SetsEveryFieldAtTheScaleOnceFromTheDefaults) {
  ImGui::CreateContext();
  // Fields the theme assigns itself would come out right even without a reset. The first scale
  // shows up in those it leaves alone: IndentSpacing would end near 3 times its default instead of
  // 1.5.
  ApplyTheme(2.0f);
  ApplyTheme(1.5f);
  // Refers to the context's own style, as does the colour pointer taken from it below, so neither
  // may be used after DestroyContext.
  const ImGuiStyle& style = ImGui::GetStyle();
  ExpectVec2(style.WindowPadding, 0, 0, "WindowPadding");
  EXPECT_FLOAT_EQ(style.WindowBorderSize, 0);
  EXPECT_FLOAT_EQ(style.ChildRounding, 15);
  EXPECT_FLOAT_EQ(style.ChildBorderSize, 0);
  EXPECT_FLOAT_EQ(style.PopupRounding, 12);
  ExpectVec2(style.FramePadding, 21, 12, "FramePadding");
  EXPECT_FLOAT_EQ(style.FrameRounding, 12);
  EXPECT_FLOAT_EQ(style.FrameBorderSize, 0);
  ExpectVec2(style.ItemSpacing, 15, 9, "ItemSpacing");
  ExpectVec2(style.ItemInnerSpacing, 12, 9, "ItemInnerSpacing");
  EXPECT_FLOAT_EQ(style.ScrollbarSize, 18);
  EXPECT_FLOAT_EQ(style.ScrollbarRounding, 9);
  EXPECT_FLOAT_EQ(style.GrabRounding, 9);
  EXPECT_FLOAT_EQ(style.FontScaleDpi, 1);
  // The theme multiplies this one by the scale itself: 16 * 1.5 = 24.
  EXPECT_FLOAT_EQ(style.FontSizeBase, 24);
  // A size the theme leaves alone is the library's default, scaled once (the library truncates).
  EXPECT_FLOAT_EQ(style.IndentSpacing, std::trunc(ImGuiStyle().IndentSpacing * 1.5f));

  const ImVec4* c = style.Colors;
  ExpectColour(c[ImGuiCol_Text], ColText, "Text");
  ExpectColour(c[ImGuiCol_TextDisabled], ColDim, "TextDisabled");
  ExpectColour(c[ImGuiCol_WindowBg], ColBackground, "WindowBg");
  ExpectColour(c[ImGuiCol_ChildBg], ImVec4(0, 0, 0, 0), "ChildBg");
  ExpectColour(c[ImGuiCol_PopupBg], ColPanel, "PopupBg");
  ExpectColour(c[ImGuiCol_Border], ColBorder, "Border");
  ExpectColour(c[ImGuiCol_FrameBg], ColPanel, "FrameBg");
  ExpectColour(c[ImGuiCol_FrameBgHovered], ImVec4(0.19f, 0.19f, 0.22f, 1), "FrameBgHovered");
  ExpectColour(c[ImGuiCol_FrameBgActive], ImVec4(0.23f, 0.23f, 0.27f, 1), "FrameBgActive");
  ExpectColour(c[ImGuiCol_ScrollbarBg], ImVec4(0, 0, 0, 0), "ScrollbarBg");
  ExpectColour(c[ImGuiCol_ScrollbarGrab], ImVec4(0.24f, 0.24f, 0.28f, 1), "ScrollbarGrab");
  ExpectColour(c[ImGuiCol_CheckMark], ColAccent, "CheckMark");
  ExpectColour(c[ImGuiCol_NavCursor], ImVec4(0, 0, 0, 0), "NavCursor");
  // The others keep the dark colours.
  ImGuiStyle dark;
  // Given a style, the library fills that one and leaves the context's alone, which makes it an
  // independent reference.
  ImGui::StyleColorsDark(&dark);
  ExpectColour(c[ImGuiCol_Button], dark.Colors[ImGuiCol_Button], "Button");
  // The checks above are all EXPECTs, which do not end the test, so the context is destroyed even
  // when some fail.
  ImGui::DestroyContext();
}

}  // namespace
}  // namespace launcher
