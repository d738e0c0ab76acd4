/*
 * Draws one slot of content the player adds: what the model holds for it, and the buttons to pick
 * something else. DrawContentSlot runs once a frame and keeps no state. It has DescribeSlot turn
 * the model's verdicts into plain SlotContents, paints the background, then either the empty
 * outline or the verdict over it, and the buttons last. A click goes through Pick, which hands the
 * chosen paths to the model, so the outcome reaches the screen by way of a later DescribeSlot.
 */
#include "launcher/screens/content_slot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "launcher/content/dlc_table.h"
#include "launcher/model/app_state.h"
#include "launcher/model/classifications.h"
#include "launcher/pipeline/pipeline.h"
#include "launcher/platform/utf8.h"
#include "launcher/screens/screen_context.h"
#include "launcher/ui/fit_text.h"
#include "launcher/ui/os_actions.h"
#include "launcher/ui/palette.h"
#include "launcher/ui/row_layout.h"
#include "launcher/ui/text.h"
#include "launcher/ui/widgets.h"

namespace launcher {
namespace {

// Lengths before scaling; they go through Px where they are used.
constexpr float kRounding = 14;
constexpr float kDash = 9;
constexpr float kGap = 6;

// Without a verdict the slot keeps SlotContents' defaults, which stand for an empty slot. A
// rejected file still fills the slot, so its message and path can be shown.
SlotContents DescribeVerdict(const std::optional<Verdict>& slot) {
  SlotContents contents;
  if (!slot) return contents;
  contents.empty = false;
  contents.accepted = slot->ok;
  contents.title = slot->message;
  contents.path = PathToUtf8(slot->path);
  return contents;
}

// Three outcomes: no folder and nothing accepted is an empty slot, a folder without any accepted
// pack a rejected one, and a single accepted pack is enough for an accepted one.
SlotContents DescribeDlc(const DlcScan& dlc) {
  SlotContents contents;
  const auto accepted = std::count_if(dlc.dlc.begin(), dlc.dlc.end(), [](const Verdict& v) { return v.ok; });
  if (dlc.folder.empty() && accepted == 0) return contents;
  contents.empty = false;
  contents.accepted = accepted > 0;
  if (accepted == 0) {
    contents.title = "No Ravenfall II DLC in this folder";
  } else {
    // Large enough for any counts: 10 digits, 20 digits and the 23 fixed characters make 53, plus
    // the terminator.
    char line[64];
    std::snprintf(line, sizeof(line), "%d of %zu found and verified", static_cast<int>(accepted), dlc.dlc.size());
    contents.title = line;
    // A verdict's index is also its row in DlcTable, so both must keep the same order. With rows 0
    // and 2 accepted out of three, the title is "2 of 3 found and verified" and the names are
    // those of rows 0 and 2.
    for (std::size_t row = 0; row < dlc.dlc.size(); ++row) {
      if (!dlc.dlc[row].ok) continue;
      if (!contents.names.empty()) contents.names += ", ";
      contents.names += DlcTable[row].display_name;
    }
  }
  // The slot has room for one note, so only the first is shown, also beside accepted packs.
  if (!dlc.notes.empty()) contents.extra = dlc.notes.front();
  contents.path = PathToUtf8(dlc.folder);
  return contents;
}

// A dashed line from a to b that starts with a dash, in dashes of `dash` and gaps of `gap` pixels.
void DashedLine(ImDrawList* draw, ImVec2 a, ImVec2 b, float dash, float gap, ImU32 colour, float thickness) {
  // Corners that meet or cross can leave no edge; returning on zero also avoids the division
  // below.
  const float length = std::hypot(b.x - a.x, b.y - a.y);
  if (length <= 0) return;
  const ImVec2 unit((b.x - a.x) / length, (b.y - a.y) / length);
  // With dashes of 9, gaps of 6 and a length of 35, the dashes are 0-9, 15-24 and 30-35, the last
  // one cut at the end. The sum of dash and gap must be above 0, or the loop would not end.
  for (float at = 0; at < length; at += dash + gap) {
    const float end = std::min(at + dash, length);
    draw->AddLine(ImVec2(a.x + unit.x * at, a.y + unit.y * at), ImVec2(a.x + unit.x * end, a.y + unit.y * end), colour,
                  thickness);
  }
}

// The empty slot's outline: dashed straight edges between solid round corners.
void DashedOutline(ImDrawList* draw, ImVec2 min, ImVec2 max) {
  const ImU32 colour = ImGui::GetColorU32(ColDim);
  const float thickness = std::max(1.5f * CurrentLook().scale, 1.0f);
  const float r = Px(kRounding);
  const float dash = Px(kDash);
  const float gap = Px(kGap);
  // The edges run clockwise, each shortened by the radius at both ends to leave room for the arcs.
  DashedLine(draw, ImVec2(min.x + r, min.y), ImVec2(max.x - r, min.y), dash, gap, colour, thickness);
  DashedLine(draw, ImVec2(max.x, min.y + r), ImVec2(max.x, max.y - r), dash, gap, colour, thickness);
  DashedLine(draw, ImVec2(max.x - r, max.y), ImVec2(min.x + r, max.y), dash, gap, colour, thickness);
  DashedLine(draw, ImVec2(min.x, max.y - r), ImVec2(min.x, min.y + r), dash, gap, colour, thickness);
  const float pi = 3.14159265f;
  // Angles grow clockwise because y points down: pi is the left of the circle and 1.5 pi its top,
  // so the top left corner's quarter turn joins the left edge to the top one.
  const struct {
    ImVec2 centre;
    float from;
  } corners[] = {{ImVec2(min.x + r, min.y + r), pi},
                 {ImVec2(max.x - r, min.y + r), 1.5f * pi},
                 {ImVec2(max.x - r, max.y - r), 0},
                 {ImVec2(min.x + r, max.y - r), 0.5f * pi}};
  for (const auto& corner : corners) {
    draw->PathArcTo(corner.centre, r, corner.from, corner.from + 0.5f * pi, 8);
    draw->PathStroke(colour, ImDrawFlags_None, thickness);
  }
}

void CentredText(ImDrawList* draw, float mid, float top, const TextStyle& style, const char* text) {
  DrawTextAt(draw, ImVec2(mid - 0.5f * MeasureText(style, text).x, top), style, text);
}

void DrawEmpty(const ScreenContext& context, ImVec2 min, ImVec2 max, const char* noun) {
  ImDrawList* draw = ImGui::GetWindowDrawList();
  DashedOutline(draw, min, max);
  const float mid = 0.5f * (min.x + max.x);
  const float y0 = min.y;
  // The pending list belongs to the whole model and is not matched to this slot's kind, so every
  // empty slot shows the busy mark while anything is being checked.
  if (!context.app.model.pending.empty()) {
    StatusMark(draw, ImVec2(mid, y0 + Px(52)), Px(20), MarkKind::Busy);
    CentredText(draw, mid, y0 + Px(84), {FontRole::Bold, 18, ColText}, "Checking...");
    return;
  }
  const ImU32 muted = ImGui::GetColorU32(ColMuted);
  draw->AddLine(ImVec2(mid, y0 + Px(30)), ImVec2(mid, y0 + Px(60)), muted, Px(3));
  // The arrow's head starts at 52, above the shaft's end at 60, so no gap shows between them.
  draw->AddTriangleFilled(ImVec2(mid - Px(11), y0 + Px(52)), ImVec2(mid + Px(11), y0 + Px(52)),
                          ImVec2(mid, y0 + Px(66)), muted);
  draw->AddLine(ImVec2(mid - Px(20), y0 + Px(74)), ImVec2(mid + Px(20), y0 + Px(74)), muted, Px(3));
  char text[96];
  std::snprintf(text, sizeof(text), "Drop %s here", noun);
  CentredText(draw, mid, y0 + Px(86), {FontRole::Bold, 19, ColText}, text);
}

// The top of the slot's (first line of) buttons.
float ButtonsTop(ImVec2 max) { return max.y - Px(38 + 18); }

// The verdict's lines: its title, the found packs' names, a note, and the path on one line.
struct VerdictLines {
  TextStyle title, names, extra;
  TextStyle path{FontRole::Mono, 13.5f, ColMuted};

  explicit VerdictLines(bool accepted)
      : title{FontRole::Bold, 18, accepted ? ColText : ColBad},
        names{FontRole::Body, 14.5f, ColMuted},
        extra{FontRole::Body, 14.5f, ColBad} {}

  // Their height as a group wrapped at `width` pixels (the path is one line, see DrawVerdict).
  float Height(const SlotContents& contents, float width) const {
    // ImGui puts this spacing between the items of a group. The conditions below must match those
    // in DrawVerdict, or the reserved height would differ from the drawn one.
    const float spacing = ImGui::GetStyle().ItemSpacing.y;
    float height = MeasureWrapped(title, contents.title, width).y;
    if (!contents.names.empty()) height += spacing + MeasureWrapped(names, contents.names, width).y;
    if (!contents.extra.empty()) height += spacing + MeasureWrapped(extra, contents.extra, width).y;
    if (!contents.path.empty()) height += spacing + MeasureText(path, contents.path).y;
    return height;
  }
};

// The lines start 30 below the slot's top, or higher where a long title would bring the path
// closer than 12 to the buttons; never above the slot's rounding.
void DrawVerdict(const SlotContents& contents, ImVec2 min, ImVec2 max) {
  ImDrawList* draw = ImGui::GetWindowDrawList();
  ImVec4 outline = contents.accepted ? ColGood : ColBad;
  outline.w *= 0.6f;
  draw->AddRect(min, max, ImGui::GetColorU32(outline), Px(kRounding), 0, std::max(1.5f * CurrentLook().scale, 1.0f));
  StatusMark(draw, ImVec2(min.x + Px(42), min.y + Px(46)), Px(20),
             contents.accepted ? MarkKind::Done : MarkKind::Failed);
  const VerdictLines lines(contents.accepted);
  const float left = min.x + Px(78);
  const float width = max.x - Px(22) - left;
  // Example at scale 1, slot from y 100 to 400: the buttons start at 344, so the text should end
  // by 332. A height of 210 gives a top of 122 instead of the usual 130; a height of 230 would
  // give 102, and the limit of 114 wins.
  const float lowest_top = ButtonsTop(max) - Px(12) - lines.Height(contents, width);
  ImGui::SetCursorScreenPos(ImVec2(left, std::max(min.y + Px(kRounding), std::min(min.y + Px(30), lowest_top))));
  ImGui::BeginGroup();
  WrapAt wrap(max.x - Px(22));
  Text(lines.title, contents.title);
  if (!contents.names.empty()) Text(lines.names, contents.names);
  if (!contents.extra.empty()) Text(lines.extra, contents.extra);
  if (!contents.path.empty()) {
    // On one line, shortened in the middle where it is too long: wrapped, a long path would run
    // into the buttons below. The whole path shows while the line is hovered.
    const std::string shown = FitToWidth(lines.path, contents.path, width);
    Text(lines.path, shown);
    if (shown != contents.path) HoverTooltip(contents.path);
  }
  ImGui::EndGroup();
}

void Pick(ScreenContext& context, PickerKind picker, SlotKind kind) {
  const std::vector<std::filesystem::path> picked = context.os.PickPaths(picker);
  // An empty pick leaves the notice standing.
  if (!picked.empty()) context.app.ui.notice.reset();  // the pick gets its own answer
  for (const std::filesystem::path& path : picked) {
    // The flag only tells DLC from the rest: game and title update picks both pass false, so Add
    // is not told which of those two slots was used.
    Add(context.app.model, path, kind == SlotKind::Dlc, context.services.digests);
  }
}

struct SlotButton {
  const char* label;
  float width;
  PickerKind picker;
};

void DrawButtons(ScreenContext& context, const SlotContents& contents, SlotKind kind, ImVec2 min, ImVec2 max) {
  // Only DLC is picked as a folder by default. An empty game slot offers a folder as a second
  // button; a filled one offers files only.
  const PickerKind picker = kind == SlotKind::Dlc ? PickerKind::Folder : PickerKind::File;
  const bool folder = picker == PickerKind::Folder;
  std::vector<SlotButton> buttons;
  if (!contents.empty) {
    buttons.push_back({folder ? "Choose another folder..." : "Choose another...", 200, picker});
  } else {
    buttons.push_back(folder ? SlotButton{"Browse for folder...", 190, picker}
                             : SlotButton{"Browse for file...", 170, picker});
    if (kind == SlotKind::Game) buttons.push_back({"Browse for folder...", 190, PickerKind::Folder});  // a game folder
  }
  std::vector<float> widths;
  // Both branches above add a button, so the size is at least 1 and the subtraction cannot wrap.
  // Widths of 170 and 190 make 370 with the gap, which in a slot 500 wide starts 65 from its left
  // edge.
  float width = Px(10) * static_cast<float>(buttons.size() - 1);
  for (const SlotButton& button : buttons) {
    widths.push_back(ActionButtonWidth(button.label, button.width, false));
    width += widths.back();
  }
  // The button or the pair centred; a pair too wide for the slot stands on one line each.
  const float x = contents.empty ? std::max(min.x + Px(kRounding), 0.5f * (min.x + max.x - width)) : min.x + Px(78);
  // While the pipeline runs the buttons are drawn disabled, so they cannot change the content
  // during a build.
  const bool enabled = !context.pipeline.running.load();
  const std::vector<ImVec2> at = LayOutRow(widths, ImVec2(x, ButtonsTop(max)), max.x - Px(kRounding), Px(10),
                                           -Px(38 + 6));  // further lines above the first
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    ImGui::SetCursorScreenPos(at[i]);
    if (ActionButton(buttons[i].label, ImVec2(buttons[i].width, 38), false, enabled)) {
      Pick(context, buttons[i].picker, kind);
    }
  }
}

}  // namespace

SlotContents DescribeSlot(const LauncherModel& model, SlotKind kind) {
  switch (kind) {
    case SlotKind::Game:
      return DescribeVerdict(model.game_slot);
    case SlotKind::TitleUpdate:
      return DescribeVerdict(model.update_slot);
    case SlotKind::Dlc:
      // DLC leaves the switch for the return below, which also gives the function a result on
      // every path.
      break;
  }
  return DescribeDlc(model.dlc_state);
}

void DrawContentSlot(ScreenContext& context, ImVec2 min, ImVec2 max, SlotKind kind, const char* noun) {
  // A copy taken before the buttons: a pick made in DrawButtons can change the model without
  // altering what this frame draws.
  const SlotContents contents = DescribeSlot(context.app.model, kind);
  const ImVec4 fill = contents.empty      ? ImVec4(1, 1, 1, 0.02f)
                      : contents.accepted ? ImVec4(0.29f, 0.78f, 0.42f, 0.06f)
                                          : ImVec4(0.96f, 0.38f, 0.38f, 0.06f);
  // The draw list paints in call order, so the fill has to come before the outline, text and
  // buttons.
  ImGui::GetWindowDrawList()->AddRectFilled(min, max, ImGui::GetColorU32(fill), Px(kRounding));
  if (contents.empty) {
    DrawEmpty(context, min, max, noun);
  } else {
    DrawVerdict(contents, min, max);
  }
  DrawButtons(context, contents, kind, min, max);
}

}  // namespace launcher
