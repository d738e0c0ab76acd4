// The launcher driven with a keyboard or a game controller. The UI library moves the focus
// (arrows, Tab, the D-pad and the left stick) and activates the focused item (Enter, Space, A);
// this adds what the launcher's screens need on top, for every widget of widgets.h alike:
//   - a focus ring in the accent colour around the focused item, only while the keyboard or the
//     controller is in use (a mouse player never sees it);
//   - the screen's main action takes the focus when the screen opens, and again whenever the main
//     action changes (a wizard step's "Next" once it is enabled);
//   - B or Escape presses the screen's Back item, where it has one;
//   - LB and RB (Ctrl+Tab, Ctrl+Shift+Tab) move the focus between the sidebar and the main column.
// A frame draws its navigable items inside a NavigationFrame, each column inside a NavColumn.
#ifndef ORVANE_LAUNCHER_UI_NAVIGATION_H
#define ORVANE_LAUNCHER_UI_NAVIGATION_H

#include <string_view>

#include "imgui.h"

namespace launcher {

// Where the last input came from.
enum class InputMode { Mouse, Keyboard, Controller };

enum class NavColumnId { Sidebar = 0, Main = 1 };

// What navigation keeps from one frame to the next (in UiState).
struct NavigationState {
  InputMode mode = InputMode::Mouse;
  ImGuiID main_action = 0;       // last frame's main action; 0 when it had none
  ImGuiID last_focused[2] = {};  // per column, the item that had the focus last
  bool focus_in_child = false;   // the focus was inside a child window (the build log)
  bool settling = false;         // the next frame shows what this one's input did
};

// The UI library's navigation as the launcher uses it: keyboard and controller on, Escape never
// takes the focus away, and no window switcher on Ctrl+Tab (the launcher has one window; Ctrl+Tab
// moves between its columns instead). Called once after the library's context is made.
void ConfigureNavigation(ImGuiIO& io);

// Around everything a frame draws in the launcher's window (between its Begin and End).
class NavigationFrame {
 public:
  explicit NavigationFrame(NavigationState& state);
  ~NavigationFrame();
  NavigationFrame(const NavigationFrame&) = delete;
  NavigationFrame& operator=(const NavigationFrame&) = delete;
};

// The items drawn while this lives belong to `column` (and get an ID scope of their own, so the
// sidebar and a screen may both show a link of the same name).
class NavColumn {
 public:
  explicit NavColumn(NavColumnId column);
  ~NavColumn();
  NavColumn(const NavColumn&) = delete;
  NavColumn& operator=(const NavColumn&) = delete;
};

// The next navigable item is the screen's main action, or its Back.
void NextItemIsMainAction();
void NextItemIsBack();

// For widgets, right after their item: records it for the mechanisms above and draws the focus
// ring (corner radius `rounding` in pixels, the item's own). Returns true when the item is the
// screen's Back and B or Escape was pressed, so the widget acts as if it had been pressed.
bool FinishNavItem(std::string_view label, float rounding, bool enabled);

// The focus ring around the last item while it has the focus; for items widgets.h does not draw.
void FocusRingForLastItem(float rounding);

// The last input came from a controller, and the screen drawn so far has a Back item.
bool ControllerInUse();
bool ScreenHasBack();

// The frame just drawn took input whose result only the next frame shows (a focus that moved,
// a button pressed with a key): the frame loop draws that frame at once instead of waiting.
bool NavigationSettling(const NavigationState& state);

}  // namespace launcher

#endif
