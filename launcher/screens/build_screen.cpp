#include "launcher/screens/build_screen.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "launcher/model/app_state.h"
#include "launcher/pipeline/pipeline.h"
#include "launcher/screens/report_link.h"
#include "launcher/screens/screen_context.h"
#include "launcher/screens/screen_metrics.h"
#include "launcher/settings/install_folder_names.h"
#include "launcher/ui/navigation.h"
#include "launcher/ui/os_actions.h"
#include "launcher/ui/palette.h"
#include "launcher/ui/row_layout.h"
#include "launcher/ui/text.h"
#include "launcher/ui/widgets.h"

namespace launcher {
namespace {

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

// Returns the screen y the status block (and the time line under it) ends at. Under a failure
// stands the link that saves a problem report, on a line of its own.
float DrawStatus(ScreenContext& context, const BuildScreenView& view, float v, std::string_view time_line,
                 const Frame& f) {
  ImGui::SetCursorScreenPos(ImVec2(f.left, f.origin.y + Px(196)));
  ImGui::BeginGroup();
  WrapAt wrap(f.right);
  if (view.finished && view.succeeded) {
    Text({FontRole::Body, 17, ColMuted}, "Rebuilt from your files and installed. Have fun!");
  } else if (view.finished) {
    Text({FontRole::Body, 16.5f, ColBad}, view.error);
    ImGui::Dummy(ImVec2(0, Px(2)));
    Text({FontRole::Body, 15, ColMuted}, "Nothing is lost - finished steps are kept. Fix the problem and build again.");
    ImGui::Dummy(ImVec2(0, Px(6)));  // the link apart from the sentence above it
    SaveProblemReportLink(context, 15, &view.steps);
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
  if (!view.finished && !time_line.empty()) {
    ImGui::SetCursorScreenPos(ImVec2(f.left, ImGui::GetItemRectMax().y + Px(6)));
    Text({FontRole::Body, 14, ColMuted}, time_line);
  }
  return ImGui::GetItemRectMax().y;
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
  FocusRingForLastItem(Px(12));  // the keys scroll the log once they entered it
  ImGui::PopStyleColor();
  ImGui::PopStyleVar();
}

// The panel starts below the status block even when a long message takes more lines than its
// place has, and ends above the buttons, however many lines they take.
void DrawPanel(ScreenContext& context, const BuildScreenView& view, const Frame& f, float status_bottom,
               float buttons_raised) {
  const ImVec2 min(f.left, std::max(f.origin.y + Px(286), status_bottom + Px(10)));
  const ImVec2 max(f.right, std::max(min.y, f.origin.y + f.size.y - Px(118) - buttons_raised));
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->AddRectFilled(min, max, ImGui::GetColorU32(kPanelFill), Px(12));
  draw->AddRect(min, max, ImGui::GetColorU32(ColBorder), Px(12), 0, std::max(CurrentLook().scale, 1.0f));
  if (context.app.ui.show_log) {
    DrawLog(context.pipeline, min, max);
  } else {
    DrawSteps(view.steps, min, max, f.left);
  }
}

// The last run's log; before a run of this launcher has opened one (a first run refused at the
// folder's lock, the previews) the install folder's, which is the log the failure texts mean.
std::filesystem::path BuildLogPath(const ScreenContext& context) {
  const std::filesystem::path& run_log = context.pipeline.LogPath();
  return run_log.empty() ? context.app.model.settings.install / kBuildLogName : run_log;
}

void Leave(ScreenContext& context) {
  context.pipeline.Reset();
  RefreshInstallState(context.app.model);
}

// One item of the row of actions: its width in pixels, and how it draws itself at the cursor
// (its line's top-left).
struct RowItem {
  float width = 0;
  std::function<void()> draw;
};

constexpr float kButtonHeight = 48;
constexpr float kRowGap = 10;
constexpr float kPanelGap = 30;     // between the panel and the buttons
constexpr float kToggleMargin = 6;  // around a toggle that stands in that gap
const TextStyle kToggleStyle{FontRole::Body, 15.5f, ColMuted};

std::vector<RowItem> ActionItems(ScreenContext& context, const BuildScreenView& view) {
  Pipeline& pipeline = context.pipeline;
  UiState& ui = context.app.ui;
  std::vector<RowItem> items;
  // `role`: the screen's main action, which has the focus when the row appears, or its Back.
  enum class Role { None, Main, Back };
  auto button = [&items](const char* label, float width, bool primary, bool enabled, std::function<void()> clicked,
                         Role role = Role::None) {
    items.push_back({ActionButtonWidth(label, width, primary), [=] {
                       if (role == Role::Main) NextItemIsMainAction();
                       if (role == Role::Back) NextItemIsBack();
                       if (ActionButton(label, ImVec2(width, kButtonHeight), primary, enabled)) clicked();
                     }});
  };
  if (view.running) {
    // One item under both labels, so that the focus stays on it. B never cancels a build.
    const bool cancelling = pipeline.cancel_requested.load();
    button(
        cancelling ? "Cancelling...###cancel" : "Cancel###cancel", 150, false, !cancelling,
        [&pipeline] { pipeline.cancel_requested.exchange(true); }, Role::Main);
  } else if (view.succeeded) {
    button(
        "Play", 180, true, true, [&context] { context.os.StartGame(context.pipeline.GameExe()); }, Role::Main);
    button(ui.shortcut_added ? "Shortcut added" : "Add desktop shortcut", 200, false, true, [&context] {
      context.os.CreateDesktopShortcut(context.pipeline.GameExe());
      context.app.ui.shortcut_added = true;  // whatever the outcome: a failure is not reported
    });
    button("Done", 100, false, true, [&context] {
      Leave(context);
      context.app.ui.setup_again = false;
    });
  } else if (view.finished) {
    button(
        "Back", 130, false, true, [&context] { Leave(context); }, Role::Back);
    // The same request again: the steps already done are found done and kept.
    button(
        "Build again", 150, true, true, [&pipeline] { pipeline.Start(pipeline.LastRequest()); }, Role::Main);
    // Where the failure texts send the player "(see the log)".
    button("Open the build log", 210, false, true, [&context] { context.os.Open(BuildLogPath(context)); });
  }
  return items;
}

const char* ToggleLabel(const UiState& ui) { return ui.show_log ? "Show steps" : "Show details"; }

// Whether the toggle fits beside the buttons is decided for the wider of its two labels: a click
// must not move the link away from under the pointer.
float ToggleRoom() {
  return std::max(MeasureText(kToggleStyle, "Show details").x, MeasureText(kToggleStyle, "Show steps").x);
}

// The actions left to right, 10 apart, with the panel toggle right-aligned after them. A row
// too wide for its line goes on in a line below; the last line stays where the buttons belong
// and the lines before it stand above it. A toggle that does not fit beside the last button
// stands right-aligned in the gap between the panel and the buttons, and the panel stays where
// it is: the step list keeps its place when a build ends and the row of actions changes.
struct ActionRow {
  std::vector<RowItem> items;
  std::vector<ImVec2> at;  // relative to the first line's left end
  ImVec2 toggle_size;
  int lines = 1;
  bool toggle_above = false;

  // What a toggle above the buttons needs beyond the gap (nothing at the launcher's own sizes,
  // which scale together).
  float ToggleOverflow() const {
    return toggle_above ? std::max(0.0f, toggle_size.y + Px(2 * kToggleMargin) - Px(kPanelGap)) : 0.0f;
  }
  // How far the panel's bottom moves up for the lines and the toggle above them.
  float Raised() const { return static_cast<float>(lines - 1) * Px(kButtonHeight + kRowGap) + ToggleOverflow(); }
};

ActionRow LayOutActions(ScreenContext& context, const BuildScreenView& view, const Frame& f) {
  ActionRow row;
  row.items = ActionItems(context, view);
  row.toggle_size = MeasureText(kToggleStyle, ToggleLabel(context.app.ui));
  std::vector<float> widths;
  for (const RowItem& item : row.items) widths.push_back(item.width);
  const float line_step = Px(kButtonHeight + kRowGap);
  row.at = LayOutRow(widths, ImVec2(0, 0), f.right - f.left, Px(kRowGap), line_step);
  row.lines = row.at.empty() ? 1 : static_cast<int>(row.at.back().y / line_step + 0.5f) + 1;
  const float last_end = row.at.empty() ? 0 : row.at.back().x + widths.back();
  row.toggle_above = !row.at.empty() && last_end + Px(kRowGap) + ToggleRoom() > f.right - f.left;
  return row;
}

void DrawActions(UiState& ui, ActionRow& row, const Frame& f, float last_top) {
  const float first_top = last_top - static_cast<float>(row.lines - 1) * Px(kButtonHeight + kRowGap);
  for (std::size_t i = 0; i < row.items.size(); ++i) {
    ImGui::SetCursorScreenPos(ImVec2(f.left + row.at[i].x, first_top + row.at[i].y));
    row.items[i].draw();
  }
  const float gap = Px(kPanelGap) + row.ToggleOverflow();  // from the panel's bottom to the first line
  const float toggle_top = row.toggle_above ? first_top - 0.5f * (gap + row.toggle_size.y)
                                            : last_top + 0.5f * (Px(kButtonHeight) - row.toggle_size.y);
  ImGui::SetCursorScreenPos(ImVec2(f.right - row.toggle_size.x, toggle_top));
  if (LinkText(ToggleLabel(ui), kToggleStyle.size, kToggleStyle.colour)) ui.show_log = !ui.show_log;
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

void DrawBuildScreen(ScreenContext& context, const BuildScreenView& view, std::string_view time_line, ImVec2 origin,
                     ImVec2 size) {
  Frame f{origin, size, origin.x + Px(kScreenMargin), origin.x + size.x - Px(kScreenMargin)};
  const float v = OverallProgress(view.steps);
  DrawHeader(view, f);
  DrawProgressBar(view, v, f);
  const float status_bottom = DrawStatus(context, view, v, time_line, f);
  ActionRow row = LayOutActions(context, view, f);
  DrawPanel(context, view, f, status_bottom, row.Raised());
  DrawActions(context.app.ui, row, f, origin.y + size.y - Px(kButtonHeight + 40));
}

}  // namespace launcher
