// The game's small window on Windows: its title, and the update notice when one is ready. It
// polls the session ten times a second and closes when the session says so or the player
// closes it.
#ifndef RF2_GAME_WINDOW_WIN32_H
#define RF2_GAME_WINDOW_WIN32_H

#include "game_session.h"

namespace rf2 {

void RunGameWindow(GameSession& session);

}  // namespace rf2

#endif
