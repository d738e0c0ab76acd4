#include "launcher/screens/build_screen.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "launcher/model/app_state.h"
#include "launcher/pipeline/pipeline.h"
#include "launcher/screens/report_link.h"
#include "launcher/screens/screen_context.h"
#include "launcher/ui/os_actions.h"
#include "launcher/ui/palette.h"
#include "launcher/ui/text.h"
#include "launcher/ui/widgets.h"

namespace launcher {
namespace {

constexpr float kMargin = 56;
constexpr std::size_t kLogLinesShown = 400;
const ImVec4 kPanelFill(0.102f, 0.102f, 0.118f, 1);
const ImVec4 kLogColour(0.74f, 0.74f, 0.78f, 1);

// The content area in pixels, with the margins of this screen.
struct Frame {
  ImVec2 origin;
  ImVec2 size;
  float left = 0, right = 0;
};

void DrawHeader(const BuildScreenView& view, const Frame& f) {
  ImGui::SetCursorScreenPos(ImVec2(f.left, f.origin.y + Px(56)));
  ImGui::BeginGroup();
  const char* eyebrow = !view.finished ? "Please wait" : view.succeeded ? "All done" : "Something went wrong";
  const char* title = !view.finished   ? "Building Ravenfall II"
                      : view.succeeded ? "Ravenfall II is ready"
                                       : "The build stopped";
  Text({FontRole::Body, 17, ColMuted}, eyebrow);
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() - Px(4));
  Text({FontRole::Bold, 38, ColText}, title);
  ImGui::EndGroup();
}

void DrawProgressBar(const BuildScreenView& view, float v, const Frame& f) {
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const float top = f.origin.y + Px(170);
  const float bottom = f.origin.y + Px(182);
  draw->AddRectFilled(ImVec2(f.left, top), ImVec2(f.right, bottom), ImGui::GetColorU32(ColPanel), Px(6));
  const float fill = view.finished && view.succeeded ? 1.0f : v;
  if (fill <= 0) return;
  const ImVec4& colour = view.succeeded ? ColGood : view.finished ? ColBad : ColAccentDeep;
  draw->AddRectFilled(ImVec2(f.left, top), ImVec2(f.left + fill * (f.right - f.left), bottom),
                      ImGui::GetColorU32(colour), Px(6));
}

void DrawStatus(const BuildScreenView& view, float v, const Frame& f) {
  ImGui::SetCursorScreenPos(ImVec2(f.left, f.origin.y + Px(196)));
  ImGui::BeginGroup();
  WrapAt wrap(f.right);
  if (view.finished && view.succeeded) {
    Text({FontRole::Body, 17, ColMuted}, "Rebuilt from your files and installed. Have fun!");
  } else if (view.finished) {
    Text({FontRole::Body, 16.5f, ColBad}, view.error);
    ImGui::Dummy(ImVec2(0, Px(2)));
    Text({FontRole::Body, 15, ColMuted}, "Nothing is lost - finished steps are kept. Fix the problem and build again.");
  } else {
    char percent[16];
    std::snprintf(percent, sizeof(percent), "%.0f%%", v * 100);
    Text({FontRole::Bold, 22, ColText}, percent);
    if (const std::optional<std::size_t> current = CurrentStep(view.steps)) {
      const StepStatus& step = view.steps[*current];
      ImGui::SameLine(0, Px(14));
      ImGui::SetCursorPosY(ImGui::GetCursorPosY() + Px(4));
      Text({FontRole::Body, 16, ColMuted}, step.detail.empty() ? step.title : step.title + " - " + step.detail);
    }
  }
  ImGui::EndGroup();
}

MarkKind MarkFor(StepState state) {
  switch (state) {
    case StepState::Running:
      return MarkKind::Busy;
    case StepState::Done:
    case StepState::Skipped:
      return MarkKind::Done;
    case StepState::Failed:
      return MarkKind::Failed;
    case StepState::Pending:
      break;
  }
  return MarkKind::Ring;
}

void DrawSteps(const std::vector<StepStatus>& steps, ImVec2 min, ImVec2 max, float left) {
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const float row = (max.y - min.y) / static_cast<float>(std::max<std::size_t>(steps.size(), 1));
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const StepStatus& step = steps[i];
    const float y = min.y + (static_cast<float>(i) + 0.5f) * row;
    StatusMark(draw, ImVec2(left + Px(30), y), Px(11), MarkFor(step.state));
    const bool pending = step.state == StepState::Pending;
    const TextStyle title{step.state == StepState::Running ? FontRole::Bold : FontRole::Body, 16.5f,
                          pending ? ColDim : ColText};
    DrawTextAt(draw, ImVec2(left + Px(54), y - 0.5f * MeasureText(title, step.title).y), title, step.title);
    const char* note = step.state == StepState::Done ? "Done" : step.state == StepState::Skipped ? "Already done" : "";
    if (*note != '\0') {
      const TextStyle style{FontRole::Body, 14.5f, ColDim};
      const ImVec2 size = MeasureText(style, note);
      DrawTextAt(draw, ImVec2(max.x - Px(20) - size.x, y - 0.5f * size.y), style, note);
    }
  }
}

void DrawLog(const Pipeline& pipeline, ImVec2 min, ImVec2 max) {
  ImGui::SetCursorScreenPos(ImVec2(min.x + Px(1), min.y + Px(1)));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, Px(14, 12));
  ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(0, 0, 0, 0));
  const ImVec2 size(max.x - min.x - Px(2), max.y - min.y - Px(2));
  if (ImGui::BeginChild("log", size, ImGuiChildFlags_AlwaysUseWindowPadding, ImGuiWindowFlags_HorizontalScrollbar)) {
    // Follow new lines only while the player has not scrolled up (as it stood before this frame).
    const bool at_bottom = ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - Px(4);
    for (const std::string& line : pipeline.CopyLogTail(kLogLinesShown)) {
      Text({FontRole::Mono, 13, kLogColour}, line);
    }
    if (at_bottom) ImGui::SetScrollHereY(1.0f);
  }
  ImGui::EndChild();
  ImGui::PopStyleColor();
  ImGui::PopStyleVar();
}

void DrawPanel(ScreenContext& context, const BuildScreenView& view, const Frame& f) {
  const ImVec2 min(f.left, f.origin.y + Px(286));
  const ImVec2 max(f.right, f.origin.y + f.size.y - Px(118));
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->AddRectFilled(min, max, ImGui::GetColorU32(kPanelFill), Px(12));
  draw->AddRect(min, max, ImGui::GetColorU32(ColBorder), Px(12), 0, std::max(CurrentLook().scale, 1.0f));
  if (context.app.ui.show_log) {
    DrawLog(context.pipeline, min, max);
  } else {
    DrawSteps(view.steps, min, max, f.left);
  }
}

void Leave(ScreenContext& context) {
  context.pipeline.Reset();
  RefreshInstallState(context.app.model);
}

// The last item of the row after a build that did not succeed: 24 after the button before it, on
// that button's centre line. (Placed, not put on the same line: the library would lower a text on
// a line of framed buttons to their labels' baseline.)
void ReportLinkAfterButtons(ScreenContext& context, const BuildScreenView& view) {
  const ImVec2 button = ImGui::GetItemRectMin();
  const float height = MeasureText({FontRole::Body, 15.5f, ColMuted}, "Save a problem report").y;
  ImGui::SetCursorScreenPos(
      ImVec2(ImGui::GetItemRectMax().x + Px(24), button.y + 0.5f * (ImGui::GetItemRectSize().y - height)));
  SaveProblemReportLink(context, 15.5f, &view.steps);
}

void DrawButtons(ScreenContext& context, const BuildScreenView& view, float top, float left) {
  Pipeline& pipeline = context.pipeline;
  UiState& ui = context.app.ui;
  ImGui::SetCursorScreenPos(ImVec2(left, top));
  if (view.running) {
    const bool cancelling = pipeline.cancel_requested.load();
    if (ActionButton(cancelling ? "Cancelling..." : "Cancel", ImVec2(150, 48), false, !cancelling)) {
      pipeline.cancel_requested.exchange(true);
    }
  } else if (view.succeeded) {
    if (ActionButton("Play", ImVec2(180, 48), true, true)) context.os.StartGame(pipeline.GameExe());
    ImGui::SameLine(0, Px(10));
    if (ActionButton(ui.shortcut_added ? "Shortcut added" : "Add desktop shortcut", ImVec2(200, 48), false, true)) {
      context.os.CreateDesktopShortcut(pipeline.GameExe());
      ui.shortcut_added = true;  // whatever the outcome: a failure is not reported
    }
    ImGui::SameLine(0, Px(10));
    if (ActionButton("Done", ImVec2(100, 48), false, true)) {
      Leave(context);
      ui.setup_again = false;
    }
  } else if (view.finished) {
    if (ActionButton("Back", ImVec2(130, 48), false, true)) Leave(context);
    ReportLinkAfterButtons(context, view);
  }
}

void DrawPanelToggle(UiState& ui, float top, float right) {
  const char* label = ui.show_log ? "Show steps" : "Show details";
  const ImVec2 size = MeasureText({FontRole::Body, 15.5f, ColMuted}, label);
  ImGui::SetCursorScreenPos(ImVec2(right - size.x, top + 0.5f * (Px(48) - size.y)));
  if (LinkText(label, 15.5f, ColMuted)) ui.show_log = !ui.show_log;
}

}  // namespace

float OverallProgress(const std::vector<StepStatus>& steps) {
  if (steps.empty()) return 0;
  float sum = 0;
  for (const StepStatus& step : steps) {
    if (step.state == StepState::Done || step.state == StepState::Skipped) sum += 1;
    if (step.state == StepState::Running && step.progress > 0) sum += step.progress;
  }
  return sum / static_cast<float>(steps.size());
}

std::optional<std::size_t> CurrentStep(const std::vector<StepStatus>& steps) {
  std::optional<std::size_t> current;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].state == StepState::Running || steps[i].state == StepState::Failed) current = i;
  }
  return current;
}

void DrawBuildScreen(ScreenContext& context, const BuildScreenView& view, ImVec2 origin, ImVec2 size) {
  Frame f{origin, size, origin.x + Px(kMargin), origin.x + size.x - Px(kMargin)};
  const float v = OverallProgress(view.steps);
  DrawHeader(view, f);
  DrawProgressBar(view, v, f);
  DrawStatus(view, v, f);
  DrawPanel(context, view, f);
  const float buttons_top = origin.y + size.y - Px(48 + 40);
  DrawButtons(context, view, buttons_top, f.left);
  DrawPanelToggle(context.app.ui, buttons_top, f.right);
}

}  // namespace launcher
