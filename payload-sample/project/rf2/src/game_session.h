// One run of the game as the launcher sees it: a session log, the update handshake and the
// moment the game closes.
//
// The handshake: while the launcher waits to install an update it keeps "Orvane-update-ready"
// in the game's folder. The game then shows a notice that a restart is needed. Closing while the
// notice shows is closing for the update, and the game leaves "Orvane-update-restart" behind,
// which tells the launcher to start it again once the update is in. If the ready file goes away
// first (the player cancelled the install), so does the notice.
#ifndef RF2_GAME_SESSION_H
#define RF2_GAME_SESSION_H

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game_options.h"
#include "session_log.h"

namespace rf2 {

inline constexpr const char* kReadyFileName = "Orvane-update-ready";
inline constexpr const char* kRestartFileName = "Orvane-update-restart";
inline constexpr const char* kUpdateNotice =
    "An update is ready: restart the game to use it. Close the game, and Orvane starts it again once the update is "
    "installed.";

class GameSession {
 public:
  using Clock = std::chrono::steady_clock;

  // Writes the session's first lines: what was built, from what, and where it runs.
  GameSession(const std::filesystem::path& game_folder, const GameOptions& options, unsigned long process_id,
              Clock::time_point start);

  // Looks at the ready file and the clock; true when the game should close now.
  bool Poll(Clock::time_point now);
  bool UpdateNoticeShown() const { return notice_shown_; }
  const std::string& Title() const { return title_; }
  std::string StatusText() const;

  // Ends the session, leaving the restart file when it closes for the update.
  void End();

  void Log(std::string_view line) { log_.Line(line); }

 private:
  std::filesystem::path folder_;
  GameOptions options_;
  SessionLog log_;
  std::string title_;
  std::optional<Clock::time_point> deadline_;
  bool notice_shown_ = false;
};

}  // namespace rf2

#endif
