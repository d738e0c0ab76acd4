/*
 * Draws the screen for an installed game from the model, afresh each frame, and acts on its
 * clicks. DrawHomeScreen works out the layout and whether an update is ready, then hands both to
 * helpers that draw the header, the buttons, the install card and the update check box. The
 * helpers keep nothing between frames: clicks go to the OS actions, the settings, the UI state or
 * the build pipeline, and a later frame shows the result. Lengths are written for 96 DPI and
 * scaled with Px, while origins and sizes arrive in real pixels.
 */
#include "launcher/screens/home_screen.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>

#include "launcher/model/app_state.h"
#include "launcher/pipeline/pipeline.h"
#include "launcher/pipeline/rebuild_installed.h"
#include "launcher/platform/utf8.h"
#include "launcher/screens/screen_context.h"
#include "launcher/screens/screen_metrics.h"
#include "launcher/screens/updater_view.h"
#include "launcher/settings/install_folder_names.h"
#include "launcher/ui/navigation.h"
#include "launcher/ui/os_actions.h"
#include "launcher/ui/palette.h"
#include "launcher/ui/text.h"
#include "launcher/ui/widgets.h"
#include "launcher/update/version_compare.h"
#include "launcher/version.h"

namespace launcher {
namespace {

const ImVec4 kCardFill(0.102f, 0.102f, 0.118f, 1);

// The installed game was built by an older launcher.
bool UpdateReady(const LauncherModel& model) {
  // An empty version means no known install, which is never out of date. Launcher 1.1.0 over a
  // game from 1.0 is ready to update; an equal or newer installed version is not.
  return !model.installed_version.empty() && CompareVersions(LauncherVersion, model.installed_version) > 0;
}

// How long the Play button says the game is starting: the game's own window takes a moment.
constexpr std::chrono::seconds kGameStartingTime{2};
// The same item as "Play" under another label, so that the focus stays on it.
constexpr const char* kGameStarting = "Starting Ravenfall II...###play";

constexpr const char* kGameExeMissingText =
    "rf2.exe is missing from the install folder. Windows Security or another antivirus may have removed it: restore "
    "it from its protection history, or press Rebuild.";

// The deadline lives in the UI state and is compared with the clock on each call, so the label
// goes back to Play by itself and nothing has to reset it.
bool GameStarting(const ScreenContext& context) { return context.services.now() < context.app.ui.game_starting_until; }

// A second click while the game is starting would start it twice.
void StartGame(ScreenContext& context) {
  // The button stays enabled while it says the game is starting, so this check is what swallows
  // the second click.
  if (GameStarting(context)) return;
  context.os.StartGame(context.app.model.settings.install / kGameExeName);
  context.app.ui.game_starting_until = context.services.now() + kGameStartingTime;
}

// Saves first, so that the settings file is up to date by the time the build's first step runs. It
// does not check whether a rebuild is possible: callers only offer it when it is.
void Rebuild(ScreenContext& context) {
  context.services.save_settings(context.app.model.settings);
  StartRebuildInstalled(context.app.model.settings.install, context.pipeline);
}

// A missing rf2.exe outranks a pending update in both the line above the title and the line below
// it, so the two cannot contradict each other.
void DrawHeader(const LauncherModel& model, bool update_ready, float left, float top, float right) {
  ImGui::SetCursorScreenPos(ImVec2(left, top));
  ImGui::BeginGroup();
  WrapAt wrap(right);
  // Without rf2.exe nothing is ready to play: the line above the title says what the game needs.
  const char* eyebrow = model.game_exe_missing ? "Needs a rebuild" : update_ready ? "Update ready" : "Ready to play";
  Text({FontRole::Body, 17, ColMuted}, eyebrow);
  // ImGui has already moved the cursor down by its item spacing; taking 4 back sets the title
  // closer to the line above.
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() - Px(4));
  Text({FontRole::Bold, 44, ColText}, "Ravenfall II");
  ImGui::Dummy(ImVec2(0, Px(4)));
  // snprintf cuts the line off at 159 characters, so an overlong version string shortens the
  // message instead of overrunning the buffer.
  char line[160];
  if (model.game_exe_missing) {
    Text({FontRole::Body, 17, ColWarn}, kGameExeMissingText);
  } else if (update_ready) {
    std::snprintf(line, sizeof(line), "Installed: Orvane %s.  New: Orvane %s - update to get the latest fixes.",
                  model.installed_version.c_str(), LauncherVersion);
    Text({FontRole::Body, 17, ColWarn}, line);
  } else {
    std::snprintf(line, sizeof(line), "Orvane %s is installed and up to date.", model.installed_version.c_str());
    Text({FontRole::Body, 17, ColMuted}, line);
  }
  ImGui::EndGroup();
}

// g: the content width at 96 DPI.
void DrawButtons(ScreenContext& context, const UpdaterView& updater, bool update_ready, ImVec2 at, float g) {
  const LauncherModel& model = context.app.model;
  ImGui::SetCursorScreenPos(at);
  const bool starting = GameStarting(context);
  const bool playable = !model.game_exe_missing;
  if (!update_ready) {
    // The mark applies to whichever item is drawn next, so it is set only when that button can be
    // pressed.
    if (playable) NextItemIsMainAction();
    if (ActionButton(starting ? kGameStarting : "Play###play", ImVec2(g, 64), true, playable)) StartGame(context);
    return;
  }
  const bool can_update = CanRebuildInstalled(model) && !updater.Busy();
  if (can_update) NextItemIsMainAction();
  // The two widths and the gap add up to g. With g = 598 that is 370.76 + 12 + 215.24. The button
  // sizes are passed unscaled, unlike the gap, which goes through Px.
  if (ActionButton("Update the game", ImVec2(0.62f * g, 64), true, can_update)) Rebuild(context);
  ImGui::SameLine(0, Px(12));
  // When the update cannot be started, playing becomes the main action instead, provided there is
  // something to play.
  if (!can_update && playable) NextItemIsMainAction();
  if (ActionButton(starting ? kGameStarting : "Play anyway###play", ImVec2(0.38f * g - 12, 64), false, playable)) {
    StartGame(context);
  }
  ImGui::SetCursorScreenPos(ImVec2(at.x, at.y + Px(64 + 14)));
  WrapAt wrap(at.x + Px(g));
  Text({FontRole::Body, 15.5f, ColMuted},
       "Updating rebuilds the game from the files already in its folder - nothing to add again. Your saves and "
       "settings are kept.");
}

// Why "Rebuild" cannot be used at the moment, for its tooltip; empty when it can.
std::string_view RebuildHindrance(const LauncherModel& model, const UpdaterView& updater) {
  // Missing files are tested first because CanRebuildInstalled is false for them too, and the next
  // message would then wrongly blame the licence.
  if (!model.game_files_complete) {
    return "Rebuilding needs the game files in the install folder, and some are missing. Use \"Set up again with "
           "different files\" to add them.";
  }
  if (!CanRebuildInstalled(model)) {
    return "Rebuilding first downloads Microsoft's build tools, whose licence is not accepted yet. Accept it at the "
           "last step of \"Set up again with different files\".";
  }
  if (updater.Busy()) return "Wait until Orvane has finished checking for or installing its own update.";
  return {};
}

void DrawInstallCard(ScreenContext& context, const UpdaterView& updater, ImVec2 min, ImVec2 max) {
  LauncherModel& model = context.app.model;
  ImDrawList* draw = ImGui::GetWindowDrawList();
  // The fill and border go into the draw list before the texts, so that they lie behind them. The
  // border never gets thinner than one pixel.
  draw->AddRectFilled(min, max, ImGui::GetColorU32(kCardFill), Px(12));
  draw->AddRect(min, max, ImGui::GetColorU32(ColBorder), Px(12), 0, std::max(CurrentLook().scale, 1.0f));
  ImGui::SetCursorScreenPos(ImVec2(min.x + Px(20), min.y + Px(16)));
  ImGui::BeginGroup();
  Text({FontRole::Bold, 15, ColMuted}, "INSTALLED IN");
  Text({FontRole::Mono, 15, ColText}, PathToUtf8(model.settings.install));
  ImGui::Dummy(ImVec2(0, Px(6)));
  if (LinkText("Open folder", 15.5f, ColText)) context.os.Open(model.settings.install);
  ImGui::SameLine(0, Px(22));
  const bool can_rebuild = CanRebuildInstalled(model);
  const std::string_view hindrance = RebuildHindrance(model, updater);
  // With rf2.exe gone Play cannot be pressed, and Rebuild is what puts it back.
  if (model.game_exe_missing && hindrance.empty()) NextItemIsMainAction();
  // Colour and usability differ on purpose: a busy updater blocks the link only for a while, so it
  // keeps its normal colour, whereas missing files or licence dim it.
  if (LinkText("Rebuild", 15.5f, can_rebuild ? ColText : ColDim, hindrance.empty())) Rebuild(context);
  // Belongs to the link just drawn, so it must come before anything else is added to the row.
  HoverTooltip(hindrance.empty() ? "Build the installed version again (e.g. after changing PCs)" : hindrance);
  ImGui::SameLine(0, Px(22));
  if (LinkText("Set up again with different files", 15.5f, ColText)) {
    // Only the state changes here; the rest of this frame still draws the home screen.
    context.app.ui.setup_again = true;
    context.app.ui.wizard_step = 0;
  }
  ImGui::EndGroup();
}

void DrawUpdateCheckBox(ScreenContext& context, ImVec2 at) {
  LauncherSettings& settings = context.app.model.settings;
  ImGui::SetCursorScreenPos(at);
  if (CheckBox("##upd", &settings.check_updates)) context.services.save_settings(settings);
  ImGui::SameLine(0, Px(8));
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + Px(1));
  Text({FontRole::Body, 15, ColMuted}, "Check for Orvane updates when the launcher starts");
}

}  // namespace

void DrawHomeScreen(ScreenContext& context, const UpdaterView& updater, ImVec2 origin, ImVec2 size) {
  const LauncherModel& model = context.app.model;
  // Back to 96 DPI units: 1065 pixels at scale 1.5 are 710, and margins of 56 on both sides leave
  // 598.
  const float g = size.x / CurrentLook().scale - 2 * kScreenMargin;
  const float left = origin.x + Px(kScreenMargin);
  const float right = left + Px(g);
  const bool update_ready = UpdateReady(model);

  DrawHeader(model, update_ready, left, origin.y + Px(70), right);
  DrawButtons(context, updater, update_ready, ImVec2(left, origin.y + Px(236)), g);
  if (!model.game_files_complete) {
    // 70 below the buttons leaves room for the note about updating, which starts 14 below them.
    ImGui::SetCursorScreenPos(ImVec2(left, origin.y + Px(236 + 64 + 70)));
    WrapAt wrap(origin.x + size.x);  // the window's right edge
    Text({FontRole::Body, 15, ColWarn},
         "The game files in the install folder are incomplete - use \"Set up again\" to add them.");
  }
  // The card is measured from the bottom edge: 170 less its height of 96 and the gap of 14 leaves
  // 60 for the check box.
  const ImVec2 card_min(left, origin.y + size.y - Px(170));
  const ImVec2 card_max(right, card_min.y + Px(96));
  DrawInstallCard(context, updater, card_min, card_max);
  DrawUpdateCheckBox(context, ImVec2(left, card_max.y + Px(14)));
}

}  // namespace launcher
