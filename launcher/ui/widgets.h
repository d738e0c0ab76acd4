// The widgets every screen shares: round status marks, the launcher's buttons and text links,
// and the paragraph styles of the explanations. Sizes are at 96 DPI unless a comment says pixels.
#ifndef ORVANE_LAUNCHER_UI_WIDGETS_H
#define ORVANE_LAUNCHER_UI_WIDGETS_H

#include <string_view>

#include "imgui.h"

namespace launcher {

enum class MarkKind { Ring = 0, Done = 1, Failed = 2, Busy = 3, Number = 4, Current = 5 };

// A round mark of radius `radius` pixels (already scaled) centred at `centre`. Number and Current
// show `number` (at most three characters).
void StatusMark(ImDrawList* draw, ImVec2 centre, float radius, MarkKind kind, int number = 0);

// The tick of a done mark over a green disc; the sidebar's list uses it at its own size.
void DoneTick(ImDrawList* draw, ImVec2 centre, float radius);

// A push button in the bold font: primary (crimson) or secondary (panel). Returns true only when
// it is enabled and was clicked; a disabled button shows the library's disabled look. Its width
// is ActionButtonWidth's.
bool ActionButton(const char* label, ImVec2 size, bool primary, bool enabled);

// The width in pixels ActionButton draws `label` at: `width` (at 96 DPI), or, when the label
// needs more, the label's width at its font and the current scale plus the frame padding on
// both sides, so that no label is cut.
float ActionButtonWidth(const char* label, float width, bool primary);

// The width in pixels LinkText draws `label` at.
float LinkWidth(const char* label, float size);

// A text link in the body font: underlined with a hand cursor while hovered. Returns true when
// it was clicked with the left button; a link that is not enabled never reacts.
bool LinkText(const char* label, float size, const ImVec4& colour, bool enabled = true);

// The library's check box with a hidden label (`id` starts with "##"), padding 4 and rounding 5.
// Returns true when the player changed it.
bool CheckBox(const char* id, bool* value);

// A tooltip with `text` while the last item is hovered: a rounded box with padding around the
// text, kept inside the window by the library.
void HoverTooltip(std::string_view text);

// A box like a tooltip's that says `text`, its bottom-left corner at `bottom_left` (screen
// pixels), moved left where it would pass the window's right edge. Drawn whatever the mouse does.
void NoticeBox(ImVec2 bottom_left, std::string_view text);

// A bold title over a wrapped, muted paragraph, then a little space.
void SectionText(const char* title, const char* paragraph);

// A wrapped, muted line with a dot before it.
void BulletText(const char* text);

}  // namespace launcher

#endif
