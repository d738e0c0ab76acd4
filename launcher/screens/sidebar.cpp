#include "launcher/screens/sidebar.h"

#include "imgui.h"
#include "launcher/app/app_state.h"
#include "launcher/app/version.h"
#include "launcher/ui/palette.h"

namespace launcher {

// The sidebar's own content (icon, navigation, update block) comes with the home screen; until
// then it shows the panel, the name and the version so the layout can be checked.
void DrawSidebar(AppState& app, SelfUpdater&) {
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  const float s = app.ui.scale;
  const ImVec2 top_left = viewport->WorkPos;
  const ImVec2 bottom_right(top_left.x + kSidebarWidth * s, top_left.y + viewport->WorkSize.y);
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->AddRectFilled(top_left, bottom_right, ImGui::GetColorU32(ColPanel));
  draw->AddRectFilled(ImVec2(top_left.x + 34 * s, top_left.y + 40 * s),
                      ImVec2(top_left.x + 42 * s, top_left.y + 72 * s), ImGui::GetColorU32(ColAccentDeep));
  ImGui::SetCursorScreenPos(ImVec2(top_left.x + 54 * s, top_left.y + 40 * s));
  ImGui::BeginGroup();
  ImGui::TextUnformatted("Orvane");
  ImGui::PushStyleColor(ImGuiCol_Text, ColMuted);
  ImGui::Text("Version %s", LauncherVersion);
  ImGui::PopStyleColor();
  ImGui::EndGroup();
}

}  // namespace launcher
