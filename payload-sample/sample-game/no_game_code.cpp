// The game code of the sample game built as a test asset (build/*/sample-game/rf2.exe): there
// the game is built without running portgen, so it has no recompiled tables, only its title.
// The game the payload's own project builds gets GeneratedGameCode from generated/ instead.
#include <portgen/game_code.h>

namespace portgen {

GameCode GeneratedGameCode() { return {nullptr, 0, nullptr, "Ravenfall II"}; }

}  // namespace portgen
