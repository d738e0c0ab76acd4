// The game controller the launcher is driven with: the first XInput controller (a Steam Deck's
// controls under Proton are one). The Orvane.exe build reads XInput; the launcher the GUI tests
// drive reads a stand-in (testing/gui), chosen at link time.
#ifndef ORVANE_LAUNCHER_APP_GAMEPAD_WIN32_H
#define ORVANE_LAUNCHER_APP_GAMEPAD_WIN32_H

#include "launcher/ui/gamepad.h"

namespace launcher {

// The controller's state now. Whether one is connected is asked only on the first call and when
// `devices_changed` (after WM_DEVICECHANGE), or while one was: asking XInput about a controller
// that is not there takes long enough to be noticed every frame.
GamepadState ReadGamepad(bool devices_changed);

}  // namespace launcher

#endif
