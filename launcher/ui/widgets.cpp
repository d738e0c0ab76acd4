#include "launcher/ui/widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "imgui_internal.h"
#include "launcher/ui/look.h"
#include "launcher/ui/navigation.h"
#include "launcher/ui/palette.h"
#include "launcher/ui/text.h"
#include "launcher/ui/text_recorder.h"

namespace launcher {
namespace {

ImU32 U32(const ImVec4& colour) { return ImGui::GetColorU32(colour); }

// The thinnest line a mark draws stays visible on small marks: 1.5 pixels at every scale.
float MarkThickness(float radius) { return std::max(0.14f * radius, 1.5f); }

void MarkNumberText(ImDrawList* draw, ImVec2 centre, float radius, int number, const ImVec4& colour) {
  char text[4];
  std::snprintf(text, sizeof(text), "%d", number);
  const TextStyle style{FontRole::Bold, 1.15f * radius / CurrentLook().scale, colour};
  const ImVec2 size = MeasureText(style, text);
  DrawTextAt(draw, ImVec2(centre.x - 0.5f * size.x, centre.y - 0.52f * size.y), style, text);
}

void Cross(ImDrawList* draw, ImVec2 c, float r, float thickness) {
  const ImU32 colour = U32(ColBackground);
  draw->AddLine(ImVec2(c.x - 0.35f * r, c.y - 0.35f * r), ImVec2(c.x + 0.35f * r, c.y + 0.35f * r), colour, thickness);
  draw->AddLine(ImVec2(c.x + 0.35f * r, c.y - 0.35f * r), ImVec2(c.x - 0.35f * r, c.y + 0.35f * r), colour, thickness);
}

void RecordButton(const char* label, bool enabled, bool primary, float label_size) {
  TextRecorder* recorder = ActiveTextRecorder();
  if (recorder == nullptr) return;
  std::string_view text(label);
  if (!text.starts_with("##")) text = text.substr(0, text.find("##"));  // a hidden label is its own name
  recorder->buttons.push_back(RecordedButton{std::string(text), ImGui::GetItemRectMin(), ImGui::GetItemRectMax(),
                                             enabled, primary, label_size});
}

float ButtonFontSize(bool primary) { return primary ? 18.0f : 16.5f; }

// Longer tooltip texts wrap at this width (96 DPI), so that a tooltip fits the window.
constexpr float kTooltipTextWidth = 420;

}  // namespace

void DoneTick(ImDrawList* draw, ImVec2 c, float r) {
  draw->AddCircleFilled(c, r, U32(ColGood));
  const ImVec2 points[3] = {ImVec2(c.x - 0.42f * r, c.y + 0.02f * r), ImVec2(c.x - 0.10f * r, c.y + 0.34f * r),
                            ImVec2(c.x + 0.45f * r, c.y - 0.32f * r)};
  draw->AddPolyline(points, 3, U32(ColBackground), ImDrawFlags_None, 1.3f * MarkThickness(r));
}

void StatusMark(ImDrawList* draw, ImVec2 c, float r, MarkKind kind, int number) {
  const float t = MarkThickness(r);
  switch (kind) {
    case MarkKind::Ring:
      draw->AddCircle(c, 0.86f * r, U32(ColDim), 0, t);
      break;
    case MarkKind::Done:
      DoneTick(draw, c, r);
      break;
    case MarkKind::Failed:
      draw->AddCircleFilled(c, r, U32(ColBad));
      Cross(draw, c, r, 1.3f * t);
      break;
    case MarkKind::Busy: {
      draw->AddCircle(c, 0.86f * r, U32(ColBorder), 0, t);
      const float a = 5.5f * static_cast<float>(ImGui::GetTime());  // turns at 5.5 radians a second
      draw->PathArcTo(c, 0.86f * r, a, a + 2.0f, 20);
      draw->PathStroke(U32(ColAccent), ImDrawFlags_None, t);
      break;
    }
    case MarkKind::Number:
      draw->AddCircle(c, 0.92f * r, U32(ColDim), 0, t);
      MarkNumberText(draw, c, r, number, ColMuted);
      break;
    case MarkKind::Current:
      draw->AddCircleFilled(c, r, U32(ColAccentDeep));
      MarkNumberText(draw, c, r, number, ColText);
      break;
  }
}

float ActionButtonWidth(const char* label, float width, bool primary) {
  FontScope font(FontRole::Bold, ButtonFontSize(primary));
  const float label_width = std::ceil(ImGui::CalcTextSize(label, nullptr, true).x);
  return std::max(Px(width), label_width + 2 * ImGui::GetStyle().FramePadding.x);
}

float LinkWidth(const char* label, float size) {
  return MeasureText(TextStyle{FontRole::Body, size, ColText}, label).x;
}

bool ActionButton(const char* label, ImVec2 size, bool primary, bool enabled) {
  const ImVec4 white(1, 1, 1, 1);
  const ImVec4 button = !primary ? ColPanel : enabled ? ColAccentDeep : ImVec4(0.30f, 0.15f, 0.18f, 1);
  const ImVec4 hovered = primary ? ColAccent : ImVec4(0.19f, 0.19f, 0.22f, 1);
  const ImVec4 active = primary ? ImVec4(0.66f, 0.05f, 0.15f, 1) : ImVec4(0.23f, 0.23f, 0.27f, 1);
  const ImVec4 text = !primary ? ColText : enabled ? white : ImVec4(1, 1, 1, 0.55f);
  ImGui::PushStyleColor(ImGuiCol_Button, button);
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, hovered);
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, active);
  ImGui::PushStyleColor(ImGuiCol_Text, text);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, Px(8));
  bool clicked = false;
  float label_size = 0;
  const float width = ActionButtonWidth(label, size.x, primary);
  {
    FontScope font(FontRole::Bold, ButtonFontSize(primary));
    label_size = ImGui::GetFontSize();
    ImGui::BeginDisabled(!enabled);
    clicked = ImGui::Button(label, ImVec2(width, Px(size.y)));
    ImGui::EndDisabled();
  }
  ImGui::PopStyleVar();
  ImGui::PopStyleColor(4);
  RecordButton(label, enabled, primary, label_size);
  clicked = FinishNavItem(label, Px(8), enabled) || clicked;
  return clicked && enabled;
}

bool LinkText(const char* label, float size, const ImVec4& colour, bool enabled) {
  Text(TextStyle{FontRole::Body, size, colour}, label);
  // The text item laid the link out; a button of the library's over the same rectangle makes it
  // one the keyboard and the controller reach and press. A link that is not enabled is not
  // reached, but still hovered with the mouse (a tooltip may tell why it is not enabled).
  const ImRect rect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
  const ImGuiID id = ImGui::GetID(label);
  ImGui::ItemAdd(rect, id, nullptr, enabled ? ImGuiItemFlags_None : ImGuiItemFlags_NoNav);
  bool hovered = false, held = false;
  const bool pressed = enabled && ImGui::ButtonBehavior(rect, id, &hovered, &held);
  if (enabled && hovered) {
    // 1 pixel at every scale
    ImGui::GetWindowDrawList()->AddLine(ImVec2(rect.Min.x, rect.Max.y), rect.Max, U32(colour), 1.0f);
  }
  if (enabled && ImGui::IsItemHovered(ImGuiHoveredFlags_NoNavOverride)) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  return FinishNavItem(label, 0, enabled) || pressed;
}

bool CheckBox(const char* id, bool* value) {
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, Px(4, 4));
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, Px(5));
  // Unticked, the box's panel grey hardly stands out from the window's near-black; an outline in
  // ColDim does (about 3.7 to 1 against the background).
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, std::max(CurrentLook().scale, 1.0f));
  ImGui::PushStyleColor(ImGuiCol_Border, ColDim);
  const bool changed = ImGui::Checkbox(id, value);
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(3);
  RecordButton(id, true, false, ImGui::GetFontSize());
  FinishNavItem(id, Px(5), true);
  return changed;
}

namespace {

// The window padding of (0, 0) the theme gives every window would put a tooltip's text against
// its edges: tooltips have padding and round corners of their own.
void TooltipContents(std::string_view text) {
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, Px(10, 6));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, Px(8));
  ImGui::BeginTooltip();
  ImGui::PopStyleVar(2);  // taken by the tooltip's window as it began
  {
    WrapAt wrap(ImGui::GetCursorScreenPos().x + Px(kTooltipTextWidth));
    Text(TextStyle{FontRole::Body, 16, ColText}, text);  // the default font at the base size
  }
  ImGui::EndTooltip();
}

}  // namespace

void HoverTooltip(std::string_view text) {
  if (ImGui::IsItemHovered()) TooltipContents(text);
}

void NoticeBox(ImVec2 bottom_left, std::string_view text) {
  const TextStyle style{FontRole::Body, 16, ColText};
  const float width = std::min(MeasureText(style, text).x, Px(kTooltipTextWidth)) + Px(2 * 10);
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  const float right_edge = viewport->WorkPos.x + viewport->WorkSize.x;
  const float x = std::max(viewport->WorkPos.x, std::min(bottom_left.x, right_edge - width));
  ImGui::SetNextWindowPos(ImVec2(x, bottom_left.y), ImGuiCond_Always, ImVec2(0, 1));
  TooltipContents(text);
}

void SectionText(const char* title, const char* paragraph) {
  Text(TextStyle{FontRole::Bold, 16.5f, ColText}, title);
  Text(TextStyle{FontRole::Body, 16.5f, ColMuted}, paragraph);
  ImGui::Dummy(ImVec2(0, Px(6)));
}

void BulletText(const char* text) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::GetWindowDrawList()->AddCircleFilled(ImVec2(at.x + Px(10), at.y + Px(11)), Px(2.6f), U32(ColMuted));
  ImGui::Indent(Px(24));
  Text(TextStyle{FontRole::Body, 16, ColMuted}, text);
  ImGui::Unindent(Px(24));
}

}  // namespace launcher
