// The launcher's own text drawing: every text is drawn in one of the three fonts at an explicit
// size (at 96 DPI, scaled here and rounded to whole pixels) and colour. All of it passes the text
// recorder.
#ifndef ORVANE_LAUNCHER_UI_TEXT_H
#define ORVANE_LAUNCHER_UI_TEXT_H

#include <string_view>

#include "imgui.h"
#include "launcher/ui/look.h"

namespace launcher {

struct TextStyle {
  FontRole font = FontRole::Body;
  float size = 16.0f;  // at 96 DPI
  ImVec4 colour;
};

// A text item at the cursor; it wraps at the wrap position in force (see WrapAt), if any.
void Text(const TextStyle& style, std::string_view text);

// Drawn straight into a draw list at a screen position: not an item, never wraps.
void DrawTextAt(ImDrawList* draw, ImVec2 pos, const TextStyle& style, std::string_view text);

// The size a text takes on screen, unwrapped.
ImVec2 MeasureText(const TextStyle& style, std::string_view text);

// The size a text item takes wrapped at `width` pixels, as Text lays it out.
ImVec2 MeasureWrapped(const TextStyle& style, std::string_view text, float width);

// Text items wrap at a screen x while this lives, between words only (see wrap_text.h).
class WrapAt {
 public:
  explicit WrapAt(float screen_x);
  ~WrapAt();
  WrapAt(const WrapAt&) = delete;
  WrapAt& operator=(const WrapAt&) = delete;

 private:
  float outer_screen_x_;  // the wrap in force before this one
};

// Fonts for widgets that draw their own labels (buttons, check boxes): pushed while this lives.
class FontScope {
 public:
  FontScope(FontRole font, float size);
  ~FontScope();
  FontScope(const FontScope&) = delete;
  FontScope& operator=(const FontScope&) = delete;
};

}  // namespace launcher

#endif
