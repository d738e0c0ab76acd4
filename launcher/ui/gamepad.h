// A game controller as the UI library's navigation reads it. The frame loop reads the controller
// (XInput on Windows) into a GamepadState and hands it over before each frame; the library then
// moves the focus with the D-pad (or the left stick, which works as the D-pad) and presses with A.
#ifndef ORVANE_LAUNCHER_UI_GAMEPAD_H
#define ORVANE_LAUNCHER_UI_GAMEPAD_H

#include <cstdint>

#include "imgui.h"

namespace launcher {

// The buttons' bits as XInput reports them.
enum GamepadButton : std::uint16_t {
  kPadUp = 0x0001,
  kPadDown = 0x0002,
  kPadLeft = 0x0004,
  kPadRight = 0x0008,
  kPadStart = 0x0010,
  kPadBack = 0x0020,
  kPadLeftShoulder = 0x0100,
  kPadRightShoulder = 0x0200,
  kPadA = 0x1000,
  kPadB = 0x2000,
  kPadX = 0x4000,
  kPadY = 0x8000,
};

struct GamepadState {
  bool connected = false;
  std::uint16_t buttons = 0;
  std::int16_t left_x = 0;  // -32768 (left) to 32767 (right)
  std::int16_t left_y = 0;  // -32768 (down) to 32767 (up)
};

// Queues the controller's state as the library's gamepad keys. A controller that is not
// connected (or a window in the background, which passes a state of no controller) releases them.
void FeedGamepad(ImGuiIO& io, const GamepadState& pad);

// What of the state navigation reacts to, as bits: the buttons, with the stick's directions as
// the D-pad's. 0 while nothing is pressed or pushed; a change means a frame must be drawn.
std::uint32_t GamepadActivity(const GamepadState& pad);

}  // namespace launcher

#endif
