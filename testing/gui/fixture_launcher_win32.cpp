// The world of orvane_fixture_launcher, the launcher the keyboard and controller walk drives
// under Wine (keyboard_walk.sh): it accepts the fixture game and title update, and its
// controller is a stand-in. Under Wine no controller can be plugged in, so the walk "holds" the
// buttons by writing their XInput bits, in hexadecimal, to C:\orvane-controller.txt; while that
// file exists a controller counts as connected.
#include <cstdio>
#include <cstdlib>

#include "launcher/app/gamepad_win32.h"
#include "launcher/app/launcher_digests_win32.h"
#include "testing/fixture_game.h"

namespace launcher {

ExpectedDigests LauncherDigests() { return testing_support::FixtureDigests(); }

GamepadState ReadGamepad(bool) {
  std::FILE* file = std::fopen("C:\\orvane-controller.txt", "r");
  if (file == nullptr) return {};
  unsigned buttons = 0;
  if (std::fscanf(file, "%x", &buttons) != 1) buttons = 0;
  std::fclose(file);
  GamepadState pad;
  pad.connected = true;
  pad.buttons = static_cast<std::uint16_t>(buttons);
  return pad;
}

}  // namespace launcher
