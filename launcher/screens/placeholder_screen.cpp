#include "launcher/screens/placeholder_screen.h"

#include "launcher/ui/palette.h"

namespace launcher {

void DrawPlaceholderScreen(const char* name, ImVec2 origin, ImVec2 size) {
  const float scale = ImGui::GetStyle().FontSizeBase / 16.0f;
  ImGui::SetCursorScreenPos(ImVec2(origin.x + 48 * scale, origin.y + 48 * scale));
  ImGui::BeginGroup();
  ImGui::PushStyleColor(ImGuiCol_Text, ColText);
  ImGui::TextUnformatted(name);
  ImGui::PopStyleColor();
  ImGui::Dummy(ImVec2(size.x - 96 * scale, 0));
  ImGui::EndGroup();
}

}  // namespace launcher
