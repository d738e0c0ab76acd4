#include "launcher/ui/gamepad.h"

namespace launcher {
namespace {

// XInput's dead zone of the left stick: a stick at rest reads up to this far from the centre.
constexpr int kStickDeadZone = 7849;
// The stick works as the D-pad: pushed in a direction past half its travel beyond the dead zone,
// it presses that direction (short of it, a stick held a little off the middle would).
constexpr float kStickPressed = 0.5f;

constexpr struct {
  GamepadButton button;
  ImGuiKey key;
} kButtons[] = {
    {kPadUp, ImGuiKey_GamepadDpadUp},       {kPadDown, ImGuiKey_GamepadDpadDown},
    {kPadLeft, ImGuiKey_GamepadDpadLeft},   {kPadRight, ImGuiKey_GamepadDpadRight},
    {kPadStart, ImGuiKey_GamepadStart},     {kPadBack, ImGuiKey_GamepadBack},
    {kPadLeftShoulder, ImGuiKey_GamepadL1}, {kPadRightShoulder, ImGuiKey_GamepadR1},
    {kPadA, ImGuiKey_GamepadFaceDown},      {kPadB, ImGuiKey_GamepadFaceRight},
    {kPadX, ImGuiKey_GamepadFaceLeft},      {kPadY, ImGuiKey_GamepadFaceUp},
};

// Whether the stick is pushed towards `sign` far enough to count as a press.
bool Pushed(int value, int sign) {
  const int past = value * sign - kStickDeadZone;
  return past > 0 && static_cast<float>(past) / static_cast<float>(32767 - kStickDeadZone) > kStickPressed;
}

// The buttons held, the stick's directions counted as the D-pad's.
std::uint16_t Held(const GamepadState& pad) {
  if (!pad.connected) return 0;
  std::uint16_t held = pad.buttons;
  if (Pushed(pad.left_x, -1)) held |= kPadLeft;
  if (Pushed(pad.left_x, 1)) held |= kPadRight;
  if (Pushed(pad.left_y, 1)) held |= kPadUp;
  if (Pushed(pad.left_y, -1)) held |= kPadDown;
  return held;
}

}  // namespace

void FeedGamepad(ImGuiIO& io, const GamepadState& pad) {
  if (pad.connected) {
    io.BackendFlags |= ImGuiBackendFlags_HasGamepad;
  } else {
    io.BackendFlags &= ~ImGuiBackendFlags_HasGamepad;
  }
  const std::uint16_t held = Held(pad);
  for (const auto& b : kButtons) io.AddKeyEvent(b.key, (held & b.button) != 0);
}

std::uint32_t GamepadActivity(const GamepadState& pad) {
  std::uint32_t bits = 0;
  for (const auto& b : kButtons) bits |= Held(pad) & b.button;
  return bits;
}

}  // namespace launcher
