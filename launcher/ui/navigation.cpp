#include "launcher/ui/navigation.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "imgui_internal.h"
#include "launcher/ui/look.h"
#include "launcher/ui/palette.h"
#include "launcher/ui/text_recorder.h"

namespace launcher {
namespace {

constexpr int kColumns = 2;

// What the frame being drawn has learnt so far. The frame is drawn on one thread.
struct FrameNavigation {
  NavigationState* state = nullptr;
  ImGuiWindow* window = nullptr;
  int column = static_cast<int>(NavColumnId::Main);
  bool next_is_main = false;
  bool next_is_back = false;
  bool back_pressed = false;  // B or Escape, this frame
  bool back_drawn = false;
  int jump = 0;  // +1 or -1: LB, RB or Ctrl+Tab asked for the other column
  int move = 0;  // +1 or -1: a direction asked for the next or the previous item
  bool input = false;
  ImGuiID main_action = 0;
  int focused_column = -1;
  ImGuiID first_item[kColumns] = {};
  bool last_focused_drawn[kColumns] = {};
};

FrameNavigation frame;

struct NavItem {
  ImGuiID id;
  int column;
};
// The navigable items of the frame in reading order (the order they are drawn in); kept from
// frame to frame so that no frame allocates.
std::vector<NavItem> items;

// The directions belong to the launcher, not to the library: the library moves to the nearest
// item in a direction, which from a wizard's "Skip" is a sidebar link, while a player expects
// the next item in reading order.
const ImGuiKey kDirectionKeys[] = {ImGuiKey_UpArrow,         ImGuiKey_DownArrow,       ImGuiKey_LeftArrow,
                                   ImGuiKey_RightArrow,      ImGuiKey_GamepadDpadUp,   ImGuiKey_GamepadDpadDown,
                                   ImGuiKey_GamepadDpadLeft, ImGuiKey_GamepadDpadRight};
ImGuiID DirectionOwner() {
  static const ImGuiID owner = ImHashStr("launcher navigation");
  return owner;
}

bool KeyboardOn() { return (ImGui::GetIO().ConfigFlags & ImGuiConfigFlags_NavEnableKeyboard) != 0; }
bool ControllerOn() {
  const ImGuiIO& io = ImGui::GetIO();
  return (io.ConfigFlags & ImGuiConfigFlags_NavEnableGamepad) != 0 &&
         (io.BackendFlags & ImGuiBackendFlags_HasGamepad) != 0;
}

// The focus to `id`, over the library's own choice when a window appears (its first item). A key
// that pressed the item before (Enter on "Next") and is still held must not press this one too:
// the keys that press are the launcher's until they are released.
void TakeFocus(ImGuiID id, ImGuiWindow* window) {
  ImGui::SetFocusID(id, window);
  ImGuiContext& g = *GImGui;
  g.NavInitRequest = false;
  g.NavInitResult.ID = 0;
  for (ImGuiKey key : {ImGuiKey_Enter, ImGuiKey_KeypadEnter, ImGuiKey_Space, ImGuiKey_GamepadFaceDown}) {
    if (ImGui::IsKeyDown(key)) ImGui::SetKeyOwner(key, ImHashStr("launcher focus"), ImGuiInputFlags_LockUntilRelease);
  }
}

bool Pressed(ImGuiKey key) { return ImGui::IsKeyPressed(key, false); }

bool IsModifier(int key) { return key >= ImGuiKey_LeftCtrl && key <= ImGuiKey_RightSuper; }

// The input of this frame: which device it came from, and whether there was any.
void TakeInput(NavigationState& state) {
  const ImGuiIO& io = ImGui::GetIO();
  bool key_pressed = false, pad_pressed = false;
  for (int key = ImGuiKey_NamedKey_BEGIN; key <= ImGuiKey_GamepadRStickDown; ++key) {
    const auto k = static_cast<ImGuiKey>(key);
    const bool pad = key >= ImGuiKey_GamepadStart;
    if (ImGui::IsKeyReleased(k)) frame.input = true;
    if (!Pressed(k)) continue;
    frame.input = true;
    if (pad) {
      pad_pressed = pad_pressed || ControllerOn();
    } else if (!IsModifier(key)) {
      key_pressed = key_pressed || KeyboardOn();
    }
  }
  // Only a mouse that moved: the library also learns where a mouse at rest is whenever the window
  // comes back to the front (after a file picker), and a controller player's mouse may rest on it.
  bool mouse = io.MouseDelta.x != 0 || io.MouseDelta.y != 0 || io.MouseWheel != 0 || io.MouseWheelH != 0;
  for (int button = 0; button < ImGuiMouseButton_COUNT; ++button) {
    if (ImGui::IsMouseClicked(button) || ImGui::IsMouseReleased(button)) frame.input = mouse = true;
  }
  if (pad_pressed) {
    state.mode = InputMode::Controller;
  } else if (key_pressed) {
    state.mode = InputMode::Keyboard;
  } else if (mouse) {
    state.mode = InputMode::Mouse;
  }
  // While the keys drive, the focused item counts as hovered (its tooltip shows, a button takes
  // its hover colour) and the mouse's place does not; a mouse move gives the mouse its place back.
  GImGui->NavHighlightItemUnderNav = state.mode != InputMode::Mouse;

  // Escape or B that left the build log's child window is that and no more.
  frame.back_pressed = !state.focus_in_child && ((KeyboardOn() && Pressed(ImGuiKey_Escape)) ||
                                                 (ControllerOn() && Pressed(ImGuiKey_GamepadFaceRight)));
  // Inside the build log the directions scroll it, as the library does.
  if (!state.focus_in_child) {
    for (ImGuiKey key : kDirectionKeys) {
      const bool pad = key >= ImGuiKey_GamepadStart;
      if (!(pad ? ControllerOn() : KeyboardOn())) continue;
      if (!ImGui::IsKeyPressed(key, ImGuiInputFlags_Repeat, DirectionOwner())) continue;
      const bool back = key == ImGuiKey_UpArrow || key == ImGuiKey_LeftArrow || key == ImGuiKey_GamepadDpadUp ||
                        key == ImGuiKey_GamepadDpadLeft;
      frame.move = back ? -1 : 1;
    }
    for (ImGuiKey key : kDirectionKeys) ImGui::SetKeyOwner(key, DirectionOwner());
  }
  if ((ControllerOn() && Pressed(ImGuiKey_GamepadR1)) || ImGui::IsKeyChordPressed(ImGuiMod_Ctrl | ImGuiKey_Tab)) {
    frame.jump = 1;
  }
  if ((ControllerOn() && Pressed(ImGuiKey_GamepadL1)) ||
      ImGui::IsKeyChordPressed(ImGuiMod_Ctrl | ImGuiMod_Shift | ImGuiKey_Tab)) {
    frame.jump = -1;
  }
}

// The column LB or RB leads to: the item focused there last, if it is still drawn, else the
// main column's main action, else the column's first item.
void JumpToOtherColumn(const NavigationState& state) {
  const int from = frame.focused_column >= 0 ? frame.focused_column : static_cast<int>(NavColumnId::Main);
  const int to = (from + 1) % kColumns;  // two columns: LB and RB both lead to the other one
  ImGuiID target = frame.first_item[to];
  if (to == static_cast<int>(NavColumnId::Main) && frame.main_action != 0) target = frame.main_action;
  if (frame.last_focused_drawn[to]) target = state.last_focused[to];
  if (target != 0) TakeFocus(target, frame.window);
}

// The item after (or before) the focused one in its column; none past the column's ends. With
// nothing focused, the main action.
void MoveInReadingOrder() {
  const ImGuiID focused = GImGui->NavId;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].id != focused) continue;
    for (std::size_t j = i;;) {
      if (frame.move < 0 && j == 0) return;
      j = frame.move < 0 ? j - 1 : j + 1;
      if (j >= items.size()) return;
      if (items[j].column == items[i].column) {
        TakeFocus(items[j].id, frame.window);
        return;
      }
    }
  }
  const ImGuiID target =
      frame.main_action != 0 ? frame.main_action : frame.first_item[static_cast<int>(NavColumnId::Main)];
  if (target != 0) TakeFocus(target, frame.window);
}

std::string_view ShownLabel(std::string_view label) {
  return label.starts_with("##") ? label : label.substr(0, label.find("##"));
}

}  // namespace

void ConfigureNavigation(ImGuiIO& io) {
  io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad;
  // Activation with Enter, Space or A works whether or not the ring shows (a mouse player's Enter
  // presses the focused button too); the launcher draws its own ring (FocusRingForLastItem).
  io.ConfigNavCursorVisibleAlways = true;
  io.ConfigNavEscapeClearFocusItem = false;
  ImGuiContext& g = *GImGui;
  g.ConfigNavWindowingKeyNext = 0;
  g.ConfigNavWindowingKeyPrev = 0;
  g.ConfigNavWindowingWithGamepad = false;
}

NavigationFrame::NavigationFrame(NavigationState& state) {
  frame = FrameNavigation{};
  items.clear();
  frame.state = &state;
  frame.window = ImGui::GetCurrentWindow();
  TakeInput(state);
}

NavigationFrame::~NavigationFrame() {
  NavigationState& state = *frame.state;
  if (frame.jump != 0) {
    JumpToOtherColumn(state);
  } else if (frame.move != 0) {
    MoveInReadingOrder();
  }
  const ImGuiContext& g = *GImGui;
  state.main_action = frame.main_action;
  state.focus_in_child = g.NavWindow != nullptr && g.NavWindow != frame.window;
  state.settling = frame.input || g.NavMoveSubmitted || g.NavInitRequest;
  // A click or a focus given hides the library's cursor, and while it is hidden the library takes
  // no key as a press: the next frame's Enter, Space or A would be lost. Its cursor is never drawn.
  ImGui::SetNavCursorVisible(true);
  frame = FrameNavigation{};
}

NavColumn::NavColumn(NavColumnId column) {
  frame.column = static_cast<int>(column);
  ImGui::PushID(frame.column);
}

NavColumn::~NavColumn() {
  ImGui::PopID();
  frame.column = static_cast<int>(NavColumnId::Main);
}

void NextItemIsMainAction() { frame.next_is_main = true; }
void NextItemIsBack() { frame.next_is_back = true; }

bool FinishNavItem(std::string_view label, float rounding, bool enabled) {
  if (frame.state == nullptr) return false;
  NavigationState& state = *frame.state;
  const ImGuiID id = ImGui::GetItemID();
  const int column = frame.column;
  if (enabled) {
    if (frame.first_item[column] == 0) frame.first_item[column] = id;
    items.push_back(NavItem{id, column});
  }
  if (id == state.last_focused[column]) frame.last_focused_drawn[column] = true;
  bool back = false;
  if (frame.next_is_back) {
    frame.next_is_back = false;
    frame.back_drawn = frame.back_drawn || enabled;
    back = enabled && frame.back_pressed;
  }
  if (frame.next_is_main) {
    frame.next_is_main = false;
    if (enabled) {
      frame.main_action = id;
      if (id != state.main_action) TakeFocus(id, ImGui::GetCurrentWindow());
    }
  }
  if (ImGui::IsItemFocused()) {
    frame.focused_column = column;
    state.last_focused[column] = id;
    if (TextRecorder* recorder = ActiveTextRecorder()) {
      recorder->focus =
          RecordedFocus{std::string(ShownLabel(label)), ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), false};
    }
  }
  FocusRingForLastItem(rounding);
  return back;
}

void FocusRingForLastItem(float rounding) {
  if (frame.state == nullptr || frame.state->mode == InputMode::Mouse || !ImGui::IsItemFocused()) return;
  // Two pixels at 96 DPI, three clear of the item (a hovered primary button is the accent colour
  // too), its corners round about the item's.
  const float thickness = Px(2);
  const float offset = Px(3) + 0.5f * thickness;
  const ImVec2 min(ImGui::GetItemRectMin().x - offset, ImGui::GetItemRectMin().y - offset);
  const ImVec2 max(ImGui::GetItemRectMax().x + offset, ImGui::GetItemRectMax().y + offset);
  ImGui::GetWindowDrawList()->AddRect(min, max, ImGui::GetColorU32(ColAccent), rounding + offset, 0, thickness);
  if (TextRecorder* recorder = ActiveTextRecorder()) {
    if (!recorder->focus) recorder->focus = RecordedFocus{};
    recorder->focus->ring = true;
    recorder->focus->ring_thickness = thickness;
  }
}

bool ControllerInUse() { return frame.state != nullptr && frame.state->mode == InputMode::Controller; }

bool ScreenHasBack() { return frame.back_drawn; }

bool NavigationSettling(const NavigationState& state) { return state.settling; }

}  // namespace launcher
