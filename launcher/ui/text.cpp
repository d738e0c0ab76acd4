#include "launcher/ui/text.h"

#include <cmath>
#include <string>

#include "launcher/ui/text_recorder.h"
#include "launcher/ui/wrap_text.h"

namespace launcher {
namespace {

// The screen x that text items wrap at, 0 for none: the innermost WrapAt's. The frame is drawn on
// one thread.
float wrap_screen_x = 0.0f;

// The library draws text items at font sizes rounded to whole pixels; texts drawn straight into
// a draw list and every measurement use the same size, so that what is measured is what shows.
float DrawnSize(float size) { return std::floor(Px(size) + 0.5f); }

void Record(ImVec2 pos, ImVec2 extent, const TextStyle& style, std::string_view text) {
  TextRecorder* recorder = ActiveTextRecorder();
  if (recorder == nullptr) return;
  recorder->texts.push_back(RecordedText{std::string(text), pos, extent, style.font, Px(style.size), style.colour});
}

}  // namespace

void Text(const TextStyle& style, std::string_view text) {
  {
    FontScope font(style.font, style.size);
    ImGui::PushStyleColor(ImGuiCol_Text, style.colour);
    const float width = wrap_screen_x - ImGui::GetCursorScreenPos().x;
    if (wrap_screen_x > 0.0f && MeasureText(style, text).x > width) {
      const std::string lines = BreakAtSpaces(style, text, width);
      // The library sums a line's width its own way and, at a hair over, would break a line that
      // fits again; it wraps only a word too wide for any line.
      const bool fits = MeasureText(style, lines).x <= width;
      if (fits) ImGui::PushTextWrapPos(-1.0f);
      ImGui::TextUnformatted(lines.data(), lines.data() + lines.size());
      if (fits) ImGui::PopTextWrapPos();
    } else {
      ImGui::TextUnformatted(text.data(), text.data() + text.size());
    }
    ImGui::PopStyleColor();
  }
  Record(ImGui::GetItemRectMin(), ImGui::GetItemRectSize(), style, text);
}

void DrawTextAt(ImDrawList* draw, ImVec2 pos, const TextStyle& style, std::string_view text) {
  Record(pos, MeasureText(style, text), style, text);
  draw->AddText(FontFor(style.font), DrawnSize(style.size), pos, ImGui::GetColorU32(style.colour), text.data(),
                text.data() + text.size());
}

ImVec2 MeasureText(const TextStyle& style, std::string_view text) {
  return FontFor(style.font)->CalcTextSizeA(DrawnSize(style.size), 1e9f, 0.0f, text.data(), text.data() + text.size());
}

ImVec2 MeasureWrapped(const TextStyle& style, std::string_view text, float width) {
  const ImVec2 unwrapped = MeasureText(style, text);
  if (unwrapped.x <= width) return unwrapped;
  // A word too wide for any line is broken by the library, as in Text.
  const std::string lines = BreakAtSpaces(style, text, width);
  return FontFor(style.font)
      ->CalcTextSizeA(DrawnSize(style.size), 1e9f, width, lines.data(), lines.data() + lines.size());
}

WrapAt::WrapAt(float screen_x) : outer_screen_x_(wrap_screen_x) {
  wrap_screen_x = screen_x;
  ImGui::PushTextWrapPos(screen_x - ImGui::GetWindowPos().x);
}

WrapAt::~WrapAt() {
  ImGui::PopTextWrapPos();
  wrap_screen_x = outer_screen_x_;
}

FontScope::FontScope(FontRole font, float size) { ImGui::PushFont(FontFor(font), DrawnSize(size)); }

FontScope::~FontScope() { ImGui::PopFont(); }

}  // namespace launcher
