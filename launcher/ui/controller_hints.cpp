#include "launcher/ui/controller_hints.h"

#include "launcher/ui/look.h"
#include "launcher/ui/navigation.h"
#include "launcher/ui/palette.h"
#include "launcher/ui/text.h"

namespace launcher {
namespace {

constexpr float kRadius = 10;  // of a button's circle, at 96 DPI
const TextStyle kLabel{FontRole::Body, 15, ColMuted};

// The letters in a box of the circle's radius r around the centre c, in strokes of `t`.
void LetterA(ImDrawList* draw, ImVec2 c, float r, ImU32 colour, float t) {
  const ImVec2 legs[3] = {ImVec2(c.x - 0.36f * r, c.y + 0.48f * r), ImVec2(c.x, c.y - 0.5f * r),
                          ImVec2(c.x + 0.36f * r, c.y + 0.48f * r)};
  draw->AddPolyline(legs, 3, colour, ImDrawFlags_None, t);
  // The bar between the legs, a little below the middle.
  draw->AddLine(ImVec2(c.x - 0.22f * r, c.y + 0.12f * r), ImVec2(c.x + 0.22f * r, c.y + 0.12f * r), colour, t);
}

void LetterB(ImDrawList* draw, ImVec2 c, float r, ImU32 colour, float t) {
  const float left = c.x - 0.3f * r;
  const float top = c.y - 0.5f * r;
  const float bottom = c.y + 0.5f * r;
  const float pi = 3.14159265f;
  // The stem and the two bowls as one path, the lower bowl a little wider, as printed.
  draw->PathLineTo(ImVec2(left, bottom));
  draw->PathLineTo(ImVec2(left, top));
  draw->PathArcTo(ImVec2(c.x + 0.02f * r, c.y - 0.25f * r), 0.25f * r, -0.5f * pi, 0.5f * pi, 10);
  draw->PathLineTo(ImVec2(left, c.y));
  draw->PathArcTo(ImVec2(c.x + 0.06f * r, c.y + 0.25f * r), 0.25f * r, -0.5f * pi, 0.5f * pi, 10);
  draw->PathLineTo(ImVec2(left, bottom));
  draw->PathStroke(colour, ImDrawFlags_None, t);
}

// One hint at x on the centre line y; returns where the next one may start.
float Hint(ImDrawList* draw, float x, float y, const ImVec4& fill, bool a, const char* label) {
  const float r = Px(kRadius);
  const ImVec2 centre(x + r, y);
  draw->AddCircleFilled(centre, r, ImGui::GetColorU32(fill));
  const ImU32 ink = ImGui::GetColorU32(ColBackground);
  if (a) {
    LetterA(draw, centre, r, ink, Px(2));
  } else {
    LetterB(draw, centre, r, ink, Px(2));
  }
  const ImVec2 size = MeasureText(kLabel, label);
  const float text_x = x + 2 * r + Px(8);
  DrawTextAt(draw, ImVec2(text_x, y - 0.5f * size.y), kLabel, label);
  return text_x + size.x + Px(22);
}

}  // namespace

void DrawControllerHints(float left, float bottom) {
  if (!ControllerInUse()) return;
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const float y = bottom - Px(18);  // in the margin under every screen's buttons
  const float next = Hint(draw, left, y, ColGood, true, "Select");
  if (ScreenHasBack()) Hint(draw, next, y, ColBad, false, "Back");
}

}  // namespace launcher
