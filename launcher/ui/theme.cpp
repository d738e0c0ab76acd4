#include "launcher/ui/theme.h"

#include "imgui.h"
#include "launcher/ui/palette.h"

namespace launcher {

void ApplyTheme(float scale) {
  ImGuiStyle& style = ImGui::GetStyle();
  style = ImGuiStyle();  // start again from the defaults, so a DPI change never scales twice
  ImGui::StyleColorsDark(&style);

  style.WindowPadding = ImVec2(0, 0);
  style.WindowBorderSize = 0;
  style.ChildRounding = 10;
  style.ChildBorderSize = 0;
  style.PopupRounding = 8;
  style.FramePadding = ImVec2(14, 8);
  style.FrameRounding = 8;
  style.FrameBorderSize = 0;
  style.ItemSpacing = ImVec2(10, 6);
  style.ItemInnerSpacing = ImVec2(8, 6);
  style.ScrollbarSize = 12;
  style.ScrollbarRounding = 6;
  style.GrabRounding = 6;

  ImVec4* colors = style.Colors;
  colors[ImGuiCol_Text] = ColText;
  colors[ImGuiCol_TextDisabled] = ColDim;
  colors[ImGuiCol_WindowBg] = ColBackground;
  colors[ImGuiCol_ChildBg] = ImVec4(0, 0, 0, 0);
  colors[ImGuiCol_PopupBg] = ColPanel;
  colors[ImGuiCol_Border] = ColBorder;
  colors[ImGuiCol_FrameBg] = ColPanel;
  colors[ImGuiCol_FrameBgHovered] = ImVec4(0.19f, 0.19f, 0.22f, 1);
  colors[ImGuiCol_FrameBgActive] = ImVec4(0.23f, 0.23f, 0.27f, 1);
  colors[ImGuiCol_ScrollbarBg] = ImVec4(0, 0, 0, 0);
  colors[ImGuiCol_ScrollbarGrab] = ImVec4(0.24f, 0.24f, 0.28f, 1);
  colors[ImGuiCol_CheckMark] = ColAccent;
  // The library's own focus ring is two pixels wide at every scale and follows no input mode of ours;
  // the launcher draws its own (navigation.h).
  colors[ImGuiCol_NavCursor] = ImVec4(0, 0, 0, 0);

  style.ScaleAllSizes(scale);
  // The launcher sizes its fonts itself; the library must not scale them again.
  style.FontScaleDpi = 1.0f;
  style.FontSizeBase = 16.0f * scale;
}

}  // namespace launcher
