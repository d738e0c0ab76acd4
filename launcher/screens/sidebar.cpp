/*
 * Draws the launcher's left panel afresh on each call. DrawSidebar paints the background, lays the
 * title block down from the top, and hangs the update block, the links and the version from the
 * bottom. The title block's measured bottom edge and the number of link rows set the update
 * block's height, so both are worked out before it is drawn. What is shown comes from the app
 * state and the updater view; clicks go to the updater control, the OS actions or the UI state in
 * the context. No state is kept here between frames.
 */
#include "launcher/screens/sidebar.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "imgui.h"
#include "launcher/model/app_state.h"
#include "launcher/pipeline/pipeline.h"
#include "launcher/screens/addresses.h"
#include "launcher/screens/report_link.h"
#include "launcher/screens/screen_context.h"
#include "launcher/screens/screen_metrics.h"
#include "launcher/screens/updater_view.h"
#include "launcher/ui/os_actions.h"
#include "launcher/ui/palette.h"
#include "launcher/ui/text.h"
#include "launcher/ui/widgets.h"
#include "launcher/version.h"

namespace launcher {
namespace {

constexpr float kMargin = 34;
// 330 - 2 * 34 = 262, not yet scaled, so uses pass it through Px.
constexpr float kTextWidth = kSidebarWidth - 2 * kMargin;
const ImVec4 kSubtitleColour(0.92f, 0.80f, 0.82f, 1);
const ImVec4 kIntroColour(0.85f, 0.78f, 0.80f, 0.85f);
const ImVec4 kStatusColour(0.85f, 0.78f, 0.80f, 0.8f);

std::string SpaceNeeded() {
  // The fixed text is 23 characters and an int at most 11, so 48 bytes hold any value.
  char text[48];
  std::snprintf(text, sizeof(text), "About %d GB of free space", kFreeSpaceNeededGb);
  return text;
}

void DrawBackground(ImVec2 top_left, float bottom) {
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const float x = top_left.x;
  const float y = top_left.y;
  const float right = x + Px(kSidebarWidth);
  // ImGui takes the corner colours clockwise from the top left, so the red is strongest there and
  // fades to near black at the bottom right.
  draw->AddRectFilledMultiColor(top_left, ImVec2(right, bottom), ImGui::GetColorU32(ImVec4(0.30f, 0.025f, 0.055f, 1)),
                                ImGui::GetColorU32(ImVec4(0.12f, 0.02f, 0.035f, 1)),
                                ImGui::GetColorU32(ImVec4(0.045f, 0.035f, 0.045f, 1)),
                                ImGui::GetColorU32(ImVec4(0.09f, 0.02f, 0.035f, 1)));
  const ImU32 stripe = ImGui::GetColorU32(ImVec4(1, 1, 1, 0.025f));
  // k is where a stripe starts along the top; its foot lies 220 further left. The stripe from 60
  // ends at -160, beyond the panel's left edge.
  for (float k : {60.0f, 130.0f, 200.0f, 270.0f, 340.0f}) {
    draw->AddLine(ImVec2(x + Px(k), y), ImVec2(x + Px(k - 220), bottom), stripe, Px(18));
  }
  // The edge is one pixel wide and one pixel inside the panel at every scale.
  draw->AddLine(ImVec2(right - 1, y), ImVec2(right - 1, bottom), ImGui::GetColorU32(ColBorder), 1.0f);
}

void DrawNeeds() {
  ImGui::Dummy(ImVec2(0, Px(26)));
  Text({FontRole::Bold, 14, ImVec4(0.92f, 0.80f, 0.82f, 0.9f)}, "WHAT YOU'LL NEED");
  ImGui::Dummy(ImVec2(0, Px(4)));
  const std::string needs[] = {"Your copy of Ravenfall II", "Title Update #2", SpaceNeeded(),
                               "10-30 minutes for the first build"};
  for (const std::string& row : needs) {
    // Tick and text are both placed from the row's origin, so it is read before either is drawn.
    // The text starts 26 in on each row.
    const ImVec2 p = ImGui::GetCursorScreenPos();
    DoneTick(ImGui::GetWindowDrawList(), ImVec2(p.x + Px(8), p.y + Px(11)), Px(8));
    ImGui::SetCursorScreenPos(ImVec2(p.x + Px(26), p.y));
    Text({FontRole::Body, 15.5f, ImVec4(0.92f, 0.86f, 0.87f, 1)}, row);
    ImGui::Dummy(ImVec2(0, Px(3)));
  }
}

// Returns the block's bottom edge.
float DrawTitleBlock(const AppState& app, ImVec2 top_left) {
  ImGui::SetCursorScreenPos(ImVec2(top_left.x + Px(kMargin), top_left.y + Px(44)));
  if (app.ui.icon_texture != 0) {
    ImGui::Image(ImTextureRef(static_cast<ImTextureID>(app.ui.icon_texture)), Px(84, 84));
  } else {
    ImGui::Dummy(Px(84, 84));  // the same space, so the title stays where it is
  }
  // Only y is taken from the cursor: after an item ImGui moves x back to the window's line start,
  // so the margin has to be added again.
  ImGui::SetCursorScreenPos(ImVec2(top_left.x + Px(kMargin), ImGui::GetCursorScreenPos().y + Px(14)));
  // Inside the group new lines start at this x instead of the window's edge, and the whole block
  // becomes one item that can be measured at the end.
  ImGui::BeginGroup();
  Text({FontRole::Bold, 38, ColText}, "Orvane");
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() - Px(6));
  Text({FontRole::Body, 19, kSubtitleColour}, "Ravenfall II for Windows");
  ImGui::Dummy(ImVec2(0, Px(18)));
  {
    // WrapAt is given a right edge in screen coordinates, not a width: 34 + 262 = 296 for a panel
    // at x 0 and scale 1.
    WrapAt wrap(ImGui::GetCursorScreenPos().x + Px(kTextWidth));
    Text({FontRole::Body, 15.5f, kIntroColour},
         "Rebuilds the Xbox 360 game as a native PC game from your own copy. Your files stay on this PC - nothing is "
         "uploaded or shared.");
  }
  // The list makes the block taller, which can push the update block down through the returned
  // bottom edge.
  if (app.model.installed_version.empty() || app.ui.setup_again) DrawNeeds();
  ImGui::EndGroup();
  // Only after EndGroup is the group the last item, so this must stay below it.
  return ImGui::GetItemRectMax().y;
}

// Continues the line of the item drawn just before, so call it straight after the status text.
// During a build the link is left out.
void CheckNowLink(ScreenContext& context, bool build_running) {
  if (build_running) return;
  ImGui::SameLine(0, Px(10));
  if (LinkText("Check now", 15, ColMuted)) context.updater.StartCheck();
}

// The view decides what is drawn, while clicks go to context.updater.
void DrawUpdateBlock(ScreenContext& context, const UpdaterView& updater, bool build_running) {
  const TextStyle title{FontRole::Bold, 16, ColText};
  const TextStyle status{FontRole::Body, 15, kStatusColour};
  switch (updater.state) {
    // A failed install still offers the same release; it only adds the reason and changes the
    // button's label. Both labels start the same install.
    case UpdateState::UpdateAvailable:
    case UpdateState::InstallFailed: {
      Text(title, "Orvane " + updater.release.version + " is available");
      if (updater.state == UpdateState::InstallFailed) Text({FontRole::Body, 14, ColBad}, updater.text);
      ImGui::Dummy(ImVec2(0, Px(4)));
      const char* label = updater.state == UpdateState::InstallFailed ? "Try again" : "Update Orvane";
      // During a build the button stays in place but disabled, unlike the "Check now" link, which
      // disappears.
      if (ActionButton(label, ImVec2(170, 36), true, !build_running)) context.updater.StartInstall();
      break;
    }
    case UpdateState::Installing:
    case UpdateState::Installed:
      Text(title, "Updating Orvane...");
      Text({FontRole::Body, 14, ColMuted}, updater.text);
      break;
    case UpdateState::Checking:
      Text(status, "Checking for updates...");
      break;
    case UpdateState::UpToDate:
      Text(status, "Orvane is up to date");
      CheckNowLink(context, build_running);
      break;
    case UpdateState::Idle:
      // This state draws a status text too, because the link's SameLine needs an item of this
      // block to follow. Without one it would join the line of whatever was drawn earlier.
      Text(status, "");
      CheckNowLink(context, build_running);
      break;
    case UpdateState::CheckFailed:
      Text({FontRole::Body, 15, ColWarn}, "Couldn't check for updates");
      // Comes before the link, so that the tooltip belongs to the failure text and not to "Check
      // now".
      HoverTooltip(updater.text);  // the reason
      CheckNowLink(context, build_running);
      break;
  }
}

// A plain function pointer takes only lambdas without captures, so the context is handed over at
// the click.
struct Link {
  const char* label;
  void (*open)(ScreenContext& context);
};

// How long the sidebar says that there are no game logs yet.
constexpr std::chrono::seconds kNoLogsNoticeTime{4};

void OpenGameLogs(ScreenContext& c) {
  const std::filesystem::path logs = c.app.model.settings.install / "logs";
  if (c.services.folder_exists(logs)) {
    c.os.Open(logs);
  } else {
    // The notice shows while now is before this time: a click at 10 s keeps it up until 14 s, and
    // another click at 12 s extends that to 16 s.
    c.app.ui.no_logs_notice_until = c.services.now() + kNoLogsNoticeTime;  // a click that did nothing would puzzle
  }
}

// The order matters to DrawLinks: the first entry gets the logs notice or tooltip, and the last is
// the one that moves to a second row.
const Link kLinks[] = {
    {"Game logs", OpenGameLogs},
    {"Help & project page", [](ScreenContext& c) { c.os.OpenAddress(kProjectPage); }},
    {"Report a problem", [](ScreenContext& c) { c.os.OpenAddress(kIssuesPage); }},
};

// The links sit on one row, 16 apart. Where the fonts make that row wider than the panel's text
// (it would run over the panel's edge into the screen), the last link takes a second row and
// everything above moves up by one row. "Save a problem report" always has a row of its own below
// them, in the same style.
constexpr float kLinkRowHeight = 22;
// The least space between the title block (with the list of needs) and the update block.
constexpr float kUpdateBlockGap = 14;

// The answer sets both the links' layout and how far things are raised, so DrawSidebar asks once
// and uses it for both.
bool LinksNeedTwoRows() {
  float width = 2 * 16;
  for (const Link& link : kLinks) width += MeasureText({FontRole::Body, 15, ColMuted}, link.label).x;
  return width > Px(kTextWidth);
}

void DrawLinks(ScreenContext& context, float x, float top, bool two_rows) {
  ImGui::SetCursorScreenPos(ImVec2(x, top));
  for (std::size_t i = 0; i < std::size(kLinks); ++i) {
    if (i > 0 && two_rows && i + 1 == std::size(kLinks)) {
      ImGui::SetCursorScreenPos(ImVec2(x, top + Px(kLinkRowHeight)));
    } else if (i > 0) {
      ImGui::SameLine(0, Px(16));
    }
    if (LinkText(kLinks[i].label, 15, ColMuted)) kLinks[i].open(context);
    // The notice and the tooltip are placed by the last item, so they are handled before the next
    // link is drawn.
    if (i != 0) continue;
    // Checked after the click above, so a click that finds no folder shows the notice in the same
    // frame.
    if (context.services.now() < context.app.ui.no_logs_notice_until) {
      NoticeBox(ImVec2(ImGui::GetItemRectMin().x, ImGui::GetItemRectMin().y - Px(6)),
                "No game logs yet. They appear after the game has run once.");
    } else {
      HoverTooltip("One log per play session. Attach the newest to a bug report.");
    }
  }
  // The caller starts the links higher by the same one or two rows, so this row lands 62 above the
  // bottom either way.
  ImGui::SetCursorScreenPos(ImVec2(x, top + Px(kLinkRowHeight) * (two_rows ? 2 : 1)));
  SaveProblemReportLink(context, 15);
}

}  // namespace

void DrawSidebar(ScreenContext& context, const UpdaterView& updater) {
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  const ImVec2 top_left = viewport->WorkPos;
  const float bottom = top_left.y + viewport->WorkSize.y;
  const float x = top_left.x + Px(kMargin);
  const bool build_running = context.pipeline.running.load();
  // The draw list paints in order, so the background has to come before everything that lies on
  // it.
  DrawBackground(top_left, bottom);
  const float title_bottom = DrawTitleBlock(context.app, top_left);

  const bool two_rows = LinksNeedTwoRows();
  // One row raises by 22, two by 44. In a work area 680 high at scale 1 the update block then
  // starts at 500 or 478, unless the title block reaches too far down.
  const float raised = Px(kLinkRowHeight) * (two_rows ? 2 : 1);
  // Raised with the links, but never onto the list of what a first build needs.
  const float update_top = std::max(bottom - Px(158) - raised, title_bottom + Px(kUpdateBlockGap));
  ImGui::SetCursorScreenPos(ImVec2(x, update_top));
  // Keeps the second and later lines of the update block at x.
  ImGui::BeginGroup();
  {
    WrapAt wrap(x + Px(kTextWidth));
    DrawUpdateBlock(context, updater, build_running);
  }
  ImGui::EndGroup();

  DrawLinks(context, x, bottom - Px(62) - raised, two_rows);

  ImGui::SetCursorScreenPos(ImVec2(x, bottom - Px(34)));
  char version[48];
  // A longer version is cut to fit; 39 characters remain after "Version ".
  std::snprintf(version, sizeof(version), "Version %s", LauncherVersion);
  Text({FontRole::Body, 13.5f, ImVec4(0.85f, 0.78f, 0.80f, 0.5f)}, version);
}

}  // namespace launcher
