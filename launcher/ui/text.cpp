#include "launcher/ui/text.h"

#include <string>

#include "launcher/ui/text_recorder.h"

namespace launcher {
namespace {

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
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
  }
  Record(ImGui::GetItemRectMin(), ImGui::GetItemRectSize(), style, text);
}

void DrawTextAt(ImDrawList* draw, ImVec2 pos, const TextStyle& style, std::string_view text) {
  Record(pos, MeasureText(style, text), style, text);
  draw->AddText(FontFor(style.font), Px(style.size), pos, ImGui::GetColorU32(style.colour), text.data(),
                text.data() + text.size());
}

ImVec2 MeasureText(const TextStyle& style, std::string_view text) {
  return FontFor(style.font)->CalcTextSizeA(Px(style.size), 1e9f, 0.0f, text.data(), text.data() + text.size());
}

WrapAt::WrapAt(float screen_x) { ImGui::PushTextWrapPos(screen_x - ImGui::GetWindowPos().x); }

WrapAt::~WrapAt() { ImGui::PopTextWrapPos(); }

FontScope::FontScope(FontRole font, float size) { ImGui::PushFont(FontFor(font), Px(size)); }

FontScope::~FontScope() { ImGui::PopFont(); }

}  // namespace launcher
