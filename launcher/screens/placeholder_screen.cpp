/*
 * Draws plain text in place of a screen: a name inside a scaled margin and, for a build, a line
 * for each step below it. The build version draws the name first and continues from the cursor
 * position that leaves.
 */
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
  // An item without height that holds the group's width: at scale 1 an area 800 wide gives 704, 48
  // less on either side.
  ImGui::Dummy(ImVec2(size.x - 96 * scale, 0));
  ImGui::EndGroup();
}

namespace {

const char* StateName(StepState state) {
  switch (state) {
    case StepState::Pending:
      return "Pending";
    case StepState::Running:
      return "Running";
    case StepState::Done:
      return "Done";
    case StepState::Skipped:
      return "Skipped";
    case StepState::Failed:
      return "Failed";
  }
  return "";
}

}  // namespace

void DrawBuildPlaceholder(const BuildScreenView& view, ImVec2 origin, ImVec2 size) {
  DrawPlaceholderScreen("Build progress", origin, size);
  // Ending the group put the cursor back at the window's left, so x is set to the margin again
  // while y carries on.
  ImGui::SetCursorScreenPos(
      ImVec2(origin.x + 48 * (ImGui::GetStyle().FontSizeBase / 16.0f), ImGui::GetCursorScreenPos().y));
  ImGui::BeginGroup();
  for (const StepStatus& step : view.steps) {
    ImGui::Text("%s: %s  %s", step.title.c_str(), StateName(step.state), step.detail.c_str());
  }
  if (view.finished && !view.succeeded) ImGui::TextColored(ColBad, "%s", view.error.c_str());
  ImGui::EndGroup();
}

}  // namespace launcher
