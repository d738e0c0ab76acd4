/*
 * Draws the setup form anew each frame from the launcher's model and UI state, and turns clicks
 * into changes of that state. DrawSetupWizard works out the layout once as an Area, then draws the
 * indicator, the heading with its explanation, the step's slot or the install form, and last the
 * bottom bar. ui.wizard_step is what they share: the indicator and the bar move it, and the other
 * parts choose what to show by it. ForwardButton holds the rule for the button that leads on; on
 * the last step that button calls StartBuild, which hands the accepted items to the pipeline.
 */
#include "launcher/screens/setup_wizard.h"

#include <algorithm>
#include <cstdio>

#include "launcher/model/app_state.h"
#include "launcher/pipeline/pipeline.h"
#include "launcher/platform/utf8.h"
#include "launcher/screens/addresses.h"
#include "launcher/screens/content_slot.h"
#include "launcher/screens/screen_context.h"
#include "launcher/screens/screen_metrics.h"
#include "launcher/settings/folders.h"
#include "launcher/ui/navigation.h"
#include "launcher/ui/os_actions.h"
#include "launcher/ui/palette.h"
#include "launcher/ui/text.h"
#include "launcher/ui/widgets.h"

namespace launcher {
namespace {

// This screen's own side margin, 8 less than the kScreenMargin that the home and build screens
// share.
constexpr float kMargin = 48;
// Marks, connecting lines, labels and click areas are all placed from this radius, so changing it
// moves the whole indicator.
constexpr float kMarkRadius = 15;
const ImVec4 kBoxFill(0.102f, 0.102f, 0.118f, 1);

struct StepInfo {
  const char* label;
  const char* heading;
};
// Indexed by ui.wizard_step: the label stands under the step's mark in the indicator, the heading
// above the step's body.
constexpr StepInfo kSteps[] = {
    {"Your game", "Add your copy of Ravenfall II"},
    {"Title Update", "Add Title Update #2"},
    {"DLC", "Add your downloadable content"},
    {"Install", "Choose where to install"},
};
// Must equal the number of rows in kSteps. The code also tests for step 3 as the install step by
// its number (the "step < 3" checks and the default case of ForwardButton), so a step added or
// moved means changing those too.
constexpr int kStepTotal = 4;

// The content area in pixels, with this screen's margins; g is the content width at 96 DPI.
struct Area {
  ImVec2 origin, size;
  // left and right are pixel positions ready for drawing, while g still has to go through Px;
  // Px(a.g) spans the same width as right - left.
  float left = 0, right = 0, g = 0;
};

// The bottom bar's buttons are 46 high, 36 above the content area's bottom.
float BarTop(const Area& a) { return a.origin.y + a.size.y - Px(46 + 36); }

// An empty slot and a slot holding a refused item both count as not accepted, so callers need not
// tell the two apart.
bool GameAccepted(const LauncherModel& model) { return model.game_slot && model.game_slot->ok; }
bool UpdateAccepted(const LauncherModel& model) { return model.update_slot && model.update_slot->ok; }
// One accepted pack is enough; refused rows beside it don't matter. The answer only chooses
// between "Next" and "Skip", since DLC is optional.
bool AnyDlcAccepted(const LauncherModel& model) {
  return std::any_of(model.dlc_state.dlc.begin(), model.dlc_state.dlc.end(), [](const Verdict& v) { return v.ok; });
}

// Steps behind the current one count as done whatever they hold, so a skipped DLC step gets its
// tick on the install step. Ahead of the current step only the game and the update can be done, by
// their accepted items.
bool StepComplete(const LauncherModel& model, int step, int current) {
  return step < current || (step == 0 && GameAccepted(model)) || (step == 1 && UpdateAccepted(model));
}

// Going back is always allowed; forward only as far as the accepted items reach.
bool CanGoTo(const LauncherModel& model, int step, int current) {
  if (step <= current) return true;
  // The update step needs the game first, so an accepted update alone opens nothing: from step 0
  // the player stays on step 0.
  if (step == 1) return GameAccepted(model);
  // Steps 2 and 3 share one condition because the DLC step asks for nothing that the install step
  // could wait for.
  return GameAccepted(model) && UpdateAccepted(model);
}

void DrawIndicator(ScreenContext& context, const Area& a) {
  UiState& ui = context.app.ui;
  const LauncherModel& model = context.app.model;
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const float d = 0.25f * Px(a.g);
  const float r = Px(kMarkRadius);
  const float cy = a.origin.y + Px(30) + r;
  const int current = ui.wizard_step;
  for (int i = 0; i < kStepTotal; ++i) {
    const float cx = a.left + (static_cast<float>(i) + 0.5f) * d;
    // The line belongs to the gap after mark i, so the last mark has none. It stops 6 short of
    // both circles and is coloured as done once the player is past mark i: on step 2 the first two
    // lines are, the third is not. The thickness never drops below one pixel at small scales.
    if (i + 1 < kStepTotal) {
      draw->AddLine(ImVec2(cx + r + Px(6), cy), ImVec2(cx + d - r - Px(6), cy),
                    ImGui::GetColorU32(i < current ? ColGood : ColBorder), std::max(2 * CurrentLook().scale, 1.0f));
    }
    // Current is tested before done, so going back to a step with an accepted item shows it as the
    // current one and not as a tick.
    const MarkKind mark = i == current                      ? MarkKind::Current
                          : StepComplete(model, i, current) ? MarkKind::Done
                                                            : MarkKind::Number;
    StatusMark(draw, ImVec2(cx, cy), r, mark, i + 1);
    const TextStyle label{i == current ? FontRole::Bold : FontRole::Body, 14.5f, i == current ? ColText : ColMuted};
    DrawTextAt(draw, ImVec2(cx - 0.5f * MeasureText(label, kSteps[i].label).x, cy + r + Px(7)), label, kSteps[i].label);

    ImGui::SetCursorScreenPos(ImVec2(a.left + static_cast<float>(i) * d, a.origin.y + Px(30)));
    // The four buttons share the name "step", so the index has to be on the ID stack to tell them
    // apart.
    ImGui::PushID(i);
    // A mouse shortcut: Back and Next take the keyboard and the controller the same way.
    ImGui::PushItemFlag(ImGuiItemFlags_NoNav, true);
    const bool clicked = ImGui::InvisibleButton("step", ImVec2(d, 2 * r + Px(28)));
    ImGui::PopItemFlag();
    ImGui::PopID();
    // Asks about the last item submitted, so it has to follow the button with no other item
    // between them.
    if (ImGui::IsItemHovered()) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    // While a pipeline run is under way the marks still show the hand but don't move the step, as
    // Back is disabled then too.
    if (clicked && !context.pipeline.running.load() && CanGoTo(model, i, current)) ui.wizard_step = i;
  }
}

// Writes at the cursor and relies on the caller's wrap and child window. The install step has no
// text here. The texts of the first two steps are expected to fit above the slot when no notice is
// shown, so check longer wording against the slot's top.
void DrawExplanation(int step) {
  switch (step) {
    case 0:
      SectionText(
          "Which version?",
          "Ravenfall II for Xbox 360 (2008), the World release - the one sold everywhere except Japan (media ID "
          "5A3C9E17). Not the Japanese release, Ravenfall Zenith 2 or the Legacy Collection.");
      SectionText("In which form?", "Any one of these:");
      BulletText(
          "Games on Demand or a disc installed to the console: the file 7D31A0F2C4B98E6650D2 plus the folder "
          "7D31A0F2C4B98E6650D2.data next to it, from Content\\0000000000000000\\4B530E29\\00007000\\.");
      BulletText("A disc image (.iso) made from your disc, or a folder of the disc's files (with default.xex).");
      break;
    case 1:
      SectionText("Which file?",
                  "Title Update #2 for the World release, exactly: TU_3K7W2PX_000000G000000.00000000000G4 (2.3 MB). On "
                  "the console it's called \"Ravenfall 2 Title Update #2\".");
      SectionText("Not these",
                  "Title Update #3 (...00000000000O4) or the Japanese \"Re-sign\" updates (...C000000...) - they "
                  "contain different code and won't build.");
      SectionText("Where is it?",
                  "Wherever you keep your title updates: a console drive or USB stick "
                  "(Content\\0000000000000000\\4B530E29\\000B0000\\), or the console's update cache copied out with a "
                  "tool like Horizon.");
      break;
    case 2:
      SectionText("What is it?",
                  "Mission Mode and three costumes for Daro (Ashen, Night Strider, Alloy). You don't need them to play "
                  "- skip this step if you don't have any.");
      SectionText("Where is it?",
                  "On your Xbox 360 drive or USB stick in Content\\<your profile>\\4B530E29\\00000002\\. Choose that "
                  "folder; every pack in it is added.");
      break;
    default:
      break;
  }
}

// Red is for refusals; a notice that merely informs, such as a pack added from another step, stays
// muted.
TextStyle NoticeStyle(const SlotNotice& notice) { return {FontRole::Body, 15, notice.refusal ? ColBad : ColMuted}; }

// The slot of steps 0 to 2, which the explanation above it must not run into.
float SlotTop(const Area& a) { return a.origin.y + Px(408); }

// The step's explanation from the cursor down to the slot. Where it needs more room than that
// (under a notice, or in a font with taller lines) it scrolls with the mouse wheel instead of
// running into the slot; the scroll bar stands in the margin, so the text keeps its width.
void DrawExplanationArea(int step, const Area& a) {
  const ImVec2 top = ImGui::GetCursorScreenPos();
  // Measured from wherever the heading and the notice ended, so a longer notice leaves a shorter
  // window and the slot stays where it is.
  const float bottom = SlotTop(a) - Px(4);
  // ImGui reads a child height of zero or less as "fill what is left", which would run over the
  // slot; the floor of one pixel prevents that when a notice takes up all the room.
  const ImVec2 size(a.right - a.left + Px(8) + ImGui::GetStyle().ScrollbarSize, std::max(bottom - top.y, Px(1)));
  ImGui::PushID(step);  // each step's explanation scrolls on its own
  if (ImGui::BeginChild("explanation", size)) {
    WrapAt wrap(a.right);
    DrawExplanation(step);
  }
  // EndChild is due even when BeginChild returned false; it must stay outside the if.
  ImGui::EndChild();
  ImGui::PopID();
}

// The heading; under it the notice while there is one, the answer to an added item that no slot
// shows as it is (a refused file, a DLC pack added from another step); then the step's
// explanation, which the player needs all the more after a wrong file. The notice lasts until
// the next drop, pick or step change.
void DrawHeading(UiState& ui, const Area& a) {
  // Comes before anything is drawn, so a notice from the step just left is not shown for even one
  // frame under another heading.
  if (ui.notice && ui.notice->step != ui.wizard_step) ui.notice.reset();
  ImGui::SetCursorScreenPos(ImVec2(a.left, a.origin.y + Px(108)));
  ImGui::BeginGroup();
  {
    WrapAt wrap(a.right);
    Text({FontRole::Bold, 29, ColText}, kSteps[ui.wizard_step].heading);
    ImGui::Dummy(ImVec2(0, Px(8)));
    if (ui.notice && ui.wizard_step < 3) {
      Text(NoticeStyle(*ui.notice), ui.notice->text);
      ImGui::Dummy(ImVec2(0, Px(8)));
    }
  }
  ImGui::EndGroup();
  if (ui.wizard_step < 3) {
    // After EndGroup the last item is the whole group, so its bottom edge is the end of the
    // heading or of the notice, however many lines they wrapped to. The item spacing is added by
    // hand because the cursor is set outright.
    ImGui::SetCursorScreenPos(ImVec2(a.left, ImGui::GetItemRectMax().y + ImGui::GetStyle().ItemSpacing.y));
    DrawExplanationArea(ui.wizard_step, a);
  }
}

void DrawSlotStep(ScreenContext& context, int step, const Area& a) {
  // The slot has a fixed place, from 408 to 576 below the content area's top at 96 DPI, whatever
  // stands above it.
  const ImVec2 min(a.left, SlotTop(a));
  const ImVec2 max(a.right, a.origin.y + Px(576));
  if (step == 0) DrawContentSlot(context, min, max, SlotKind::Game, "your game");
  if (step == 1) DrawContentSlot(context, min, max, SlotKind::TitleUpdate, "the title update");
  if (step == 2) DrawContentSlot(context, min, max, SlotKind::Dlc, "your DLC folder");
}

// Keeps the probed folder and its result together: install_unwritable is empty when the folder can
// be written and otherwise holds the text to show. DrawInstallStep compares probed_install with
// the setting to see whether the result is still about the right folder.
void TryWritingInstallFolder(ScreenContext& context) {
  UiState& ui = context.app.ui;
  ui.probed_install = context.app.model.settings.install;
  ui.install_unwritable = ProbeInstallFolder(ui.probed_install, context.services.folder_access);
}

void ChangeInstallFolder(ScreenContext& context) {
  const std::vector<std::filesystem::path> chosen = context.os.PickPaths(PickerKind::Folder);
  if (chosen.empty()) return;  // cancelled
  LauncherModel& model = context.app.model;
  // Only the first path counts if the picker returns more than one. The setting is changed before
  // the save, the refresh and the probe, which all read it.
  model.settings.install = chosen.front();
  context.services.save_settings(model.settings);
  RefreshInstallState(model);
  TryWritingInstallFolder(context);  // again, even for the same folder: the player may have changed it
}

// Informs only: ForwardButton doesn't look at the free space, so a drive that is too small still
// lets the build start.
void DrawFreeSpace(const ScreenContext& context) {
  const double free = static_cast<double>(context.services.free_bytes(context.app.model.settings.install)) / 1e9;
  char line[160];
  // The figure is rounded for display, so 21.6 is printed as 22 and yet shown as a warning, while
  // exactly 22 is not.
  std::snprintf(line, sizeof(line), "Needs about %d GB of free space - this drive has %.0f GB free.",
                kFreeSpaceNeededGb, free);
  Text({FontRole::Body, 15.5f, free < kFreeSpaceNeededGb ? ColWarn : ColMuted}, line);  // on the unrounded value
}

// Declared here because DrawLicence asks it and its definition stands further down, beside
// ForwardButton.
bool ForwardEnabled(const AppState& app);

void DrawLicence(ScreenContext& context) {
  LauncherSettings& settings = context.app.model.settings;
  Text({FontRole::Bold, 16.5f, ColText}, "Microsoft build tools");
  ImGui::Dummy(ImVec2(0, Px(2)));
  Text({FontRole::Body, 16, ColMuted},
       "To build the game, Orvane downloads Microsoft's free C++ build tools (about 1 GB, straight from Microsoft - "
       "this is not the Visual C++ Redistributable). Microsoft asks you to accept its licence.");
  ImGui::Dummy(ImVec2(0, Px(8)));
  if (!ForwardEnabled(context.app)) NextItemIsMainAction();  // the licence is what the build waits for
  // Saved as soon as the box changes, so the choice is in the settings file even if no build
  // follows.
  if (CheckBox("##license", &settings.license)) context.services.save_settings(settings);
  ImGui::SameLine(0, Px(10));
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + Px(1));
  Text({FontRole::Body, 16.5f, ColText}, "I accept the Microsoft Visual Studio Build Tools licence");
  ImGui::SameLine(0, Px(10));
  if (LinkText("Read it", 16.5f, ColAccent)) context.os.OpenAddress(kBuildToolsLicencePage);
}

// Stacks the folder box, the probe's refusal if there is one, the free space, the licence and the
// note on duration. What follows the box flows from the cursor, so a refusal pushes the rest down.
void DrawInstallStep(ScreenContext& context, const Area& a) {
  const UiState& ui = context.app.ui;
  // Probes only when the result is about another folder, which covers the first showing and a
  // setting changed elsewhere; drawing the same folder again doesn't touch the disk for it.
  if (ui.probed_install != context.app.model.settings.install) TryWritingInstallFolder(context);
  ImGui::SetCursorScreenPos(ImVec2(a.left, a.origin.y + Px(160)));
  ImGui::BeginGroup();
  WrapAt wrap(a.right);
  Text({FontRole::Bold, 16.5f, ColText}, "Install folder");
  ImGui::Dummy(ImVec2(0, Px(2)));
  const ImVec2 p = ImGui::GetCursorScreenPos();
  const ImVec2 box_max(p.x + Px(a.g), p.y + Px(52));
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->AddRectFilled(p, box_max, ImGui::GetColorU32(kBoxFill), Px(10));
  draw->AddRect(p, box_max, ImGui::GetColorU32(ColBorder), Px(10), 0, std::max(CurrentLook().scale, 1.0f));
  DrawTextAt(draw, ImVec2(p.x + Px(16), p.y + Px(15)), {FontRole::Mono, 15, ColText},
             PathToUtf8(context.app.model.settings.install));
  // The button is 110 by 36 in a box 52 high: starting 118 before the right edge and 8 below the
  // top leaves 8 on all three sides.
  ImGui::SetCursorScreenPos(ImVec2(p.x + Px(a.g - 118), p.y + Px(8)));
  if (ActionButton("Change...", ImVec2(110, 36), false, !context.pipeline.running.load())) ChangeInstallFolder(context);
  ImGui::SetCursorScreenPos(ImVec2(p.x, p.y + Px(62)));
  if (!ui.install_unwritable.empty()) Text({FontRole::Body, 15.5f, ColBad}, ui.install_unwritable);
  DrawFreeSpace(context);
  ImGui::Dummy(ImVec2(0, Px(22)));
  DrawLicence(context);
  ImGui::Dummy(ImVec2(0, Px(22)));
  Text({FontRole::Body, 15.5f, ColMuted},
       "The first build takes about 10-30 minutes depending on your PC (it downloads the tools, unpacks the game and "
       "compiles it). Later updates are much quicker.");
  ImGui::EndGroup();
}

// Both slots must hold an item, as they are dereferenced without a check. The forward button
// grants this, being enabled on the last step only with both accepted.
void StartBuild(ScreenContext& context) {
  AppState& app = context.app;
  const BuildRequest request = NewBuildRequest(*app.model.game_slot, *app.model.update_slot, app.model.dlc_state.dlc,
                                               app.model.settings.install, PayloadFolder());
  // Saved before Start, so the settings file already holds the folder and the licence when the
  // first pipeline step runs.
  context.services.save_settings(app.model.settings);
  app.ui.shortcut_added = false;  // the new build offers the desktop shortcut afresh
  context.pipeline.Start(request);
}

// What the bottom bar needs to know about its right-hand button. The hint must never be null,
// since its first character is read to see whether it is empty.
struct Forward {
  const char* label;
  float width;
  bool enabled;
  const char* hint;  // drawn beside a disabled button; empty for none
};

// The one place that decides whether the player may go on. The hint is filled in even for an
// enabled button; DrawBottomBar ignores it then.
Forward ForwardButton(const AppState& app) {
  const LauncherModel& model = app.model;
  const bool checking = !model.pending.empty();
  switch (app.ui.wizard_step) {
    case 0:
      return {"Next", 170, GameAccepted(model), checking ? "Checking your file..." : "Add your game to continue"};
    case 1:
      return {"Next", 170, UpdateAccepted(model),
              checking ? "Checking your file..." : "Add the title update to continue"};
    case 2:
      return {AnyDlcAccepted(model) ? "Next" : "Skip", 170, true, ""};
    default:
      break;
  }
  const bool writable = app.ui.install_unwritable.empty();  // the text under the folder says why not
  // Both items are asked for again because a slot may have changed since its step was passed. A
  // check still running holds the build back too, as its result could change what is built.
  const bool ready = GameAccepted(model) && UpdateAccepted(model) && model.settings.license && !checking && writable;
  // With the licence accepted the hint is empty even if the button is disabled, so a running check
  // or an unwritable folder adds no text here.
  return {"Build Ravenfall II", 260, ready, model.settings.license ? "" : "Accept the licence to build"};
}

bool ForwardEnabled(const AppState& app) { return ForwardButton(app).enabled; }

void DrawBottomBar(ScreenContext& context, const Area& a) {
  UiState& ui = context.app.ui;
  const float top = BarTop(a);
  const bool build_running = context.pipeline.running.load();
  if (ui.wizard_step > 0 || ui.setup_again) {
    ImGui::SetCursorScreenPos(ImVec2(a.left, top));
    // On step 0 the same button becomes "Cancel", present only when setting up again; it clears
    // setup_again and leaves the step and the slots alone.
    const bool back = ui.wizard_step > 0;
    NextItemIsBack();
    if (ActionButton(back ? "Back" : "Cancel", ImVec2(120, 46), false, !build_running)) {
      if (back) {
        --ui.wizard_step;
      } else {
        ui.setup_again = false;
      }
    }
  }
  // Asked after Back has been handled, so the button drawn already belongs to the step that Back
  // led to.
  const Forward forward = ForwardButton(context.app);
  const float x = a.right - ActionButtonWidth(forward.label, forward.width, true);  // right-aligned however wide
  if (!forward.enabled && *forward.hint != '\0') {
    const TextStyle style{FontRole::Body, 15, ColMuted};
    const ImVec2 size = MeasureText(style, forward.hint);
    // The hint ends 16 before the button and is centred on its height of 46. With the right margin
    // at 992 and a button 170 wide, the button starts at 822 and the hint ends at 806.
    DrawTextAt(ImGui::GetWindowDrawList(), ImVec2(x - Px(16) - size.x, top + 0.5f * (Px(46) - size.y)), style,
               forward.hint);
  }
  ImGui::SetCursorScreenPos(ImVec2(x, top));
  if (forward.enabled) NextItemIsMainAction();
  if (ActionButton(forward.label, ImVec2(forward.width, 46), true, forward.enabled)) {
    if (ui.wizard_step < kStepTotal - 1) {
      ++ui.wizard_step;
    } else {
      StartBuild(context);
    }
  }
}

}  // namespace

void DrawSetupWizard(ScreenContext& context, ImVec2 origin, ImVec2 size) {
  UiState& ui = context.app.ui;
  // The step indexes kSteps from here on, so a value out of range is pulled in before anything
  // reads it.
  ui.wizard_step = std::clamp(ui.wizard_step, 0, kStepTotal - 1);
  // Dividing by the scale takes g back to 96 DPI: a content area 1065 pixels wide at scale 1.5
  // gives 710 - 96 = 614, the same as 710 pixels at scale 1.
  Area a{origin, size, origin.x + Px(kMargin), origin.x + size.x - Px(kMargin),
         size.x / CurrentLook().scale - 2 * kMargin};
  // A click on the indicator changes ui.wizard_step in the middle of the frame; this copy keeps
  // the ID and the choice between slot and install form on the step the frame began with.
  const int step = ui.wizard_step;
  ImGui::PushID(step);  // each step's items are its own, so a step's main action takes the focus anew
  DrawIndicator(context, a);
  DrawHeading(ui, a);
  if (step < 3) {
    // Until "Next" can be pressed, the slot's first button is what the step waits for.
    if (!ForwardEnabled(context.app)) NextItemIsMainAction();
    DrawSlotStep(context, step, a);
  } else {
    DrawInstallStep(context, a);
  }
  DrawBottomBar(context, a);
  ImGui::PopID();
}

}  // namespace launcher
