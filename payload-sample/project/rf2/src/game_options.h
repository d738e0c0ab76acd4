// The game's command-line switches. The launcher starts the game with none; the others are for
// tests and for running the game where no player answers it:
//   --exit-after=N     close by itself N seconds after the start
//   --exit-on-update   close as soon as an update is ready, as a player answering the notice would
//   --no-window        run without a window (Windows; elsewhere the game has none anyway)
#ifndef RF2_GAME_OPTIONS_H
#define RF2_GAME_OPTIONS_H

#include <optional>
#include <string>
#include <vector>

namespace rf2 {

struct GameOptions {
  std::optional<int> exit_after_seconds;
  bool exit_on_update = false;
  bool no_window = false;
};

// arguments: without the program name. False with error set for a switch it does not know or a
// bad number.
bool ParseGameOptions(const std::vector<std::string>& arguments, GameOptions& options, std::string& error);

}  // namespace rf2

#endif
