/*
 * Carries out the update handshake and decides when the game closes. The constructor writes the
 * opening log lines and sets the deadline; Poll then compares the ready file with notice_shown_
 * and logs the changes. StatusText and End go by that same flag, so they know only what the last
 * Poll saw.
 */
#include "game_session.h"

#include <fstream>
#include <system_error>

#include "game_code_summary.h"

#ifndef RF2_ORVANE_VERSION
#define RF2_ORVANE_VERSION "unknown"
#endif

namespace rf2 {
namespace {

std::string Utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// The error_code overload keeps a failed lookup from throwing out of Poll or End.
bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// A missing folder sets error at once and gives 0; a failed step ends the walk with the count so
// far.
std::size_t CountFiles(const std::filesystem::path& folder) {
  std::error_code error;
  std::size_t count = 0;
  for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error)) ++count;
  }
  return count;
}

}  // namespace

GameSession::GameSession(const std::filesystem::path& game_folder, const GameOptions& options, unsigned long process_id,
                         Clock::time_point start)
    : folder_(game_folder), options_(options), log_(game_folder, process_id) {
  const portgen::GameCode code = portgen::GeneratedGameCode();
  title_ = code.title;
  // Counted from the caller's start, so time spent opening the log and counting shaders is part of
  // the N seconds. With 0 the first Poll closes the game.
  if (options_.exit_after_seconds) deadline_ = start + std::chrono::seconds(*options_.exit_after_seconds);
  log_.Line("Session started: " + title_ + ", built by Orvane " RF2_ORVANE_VERSION);
  log_.Line("Game folder: " + Utf8(folder_));
  log_.Line(DescribeGameCode(code));
  log_.Line("Shaders: " + std::to_string(CountFiles(folder_ / "shaders")) + " files");
  log_.Line(std::string("Watching for ") + kReadyFileName);
}

bool GameSession::Poll(Clock::time_point now) {
  const bool ready = Exists(folder_ / kReadyFileName);
  // Only a change is logged; otherwise each poll would add a line while the file stays.
  if (ready != notice_shown_) {
    notice_shown_ = ready;
    log_.Line(ready ? kUpdateNotice : "The update was called off: no restart is needed.");
  }
  if (notice_shown_ && options_.exit_on_update) return true;
  return deadline_ && now >= *deadline_;
}

std::string GameSession::StatusText() const {
  return notice_shown_ ? std::string(kUpdateNotice) : title_ + " is running.";
}

void GameSession::End() {
  // The file may have gone since the last Poll, and a restart file would then announce an update
  // that was called off.
  if (notice_shown_ && Exists(folder_ / kReadyFileName)) {
    std::ofstream restart(folder_ / kRestartFileName, std::ios::binary | std::ios::trunc);
    // Closed before the test below, so that a failure on closing shows in the stream state too.
    restart.close();
    log_.Line(restart ? std::string("Closing for the update: created ") + kRestartFileName
                      : std::string("Closing for the update, but ") + kRestartFileName + " could not be created");
  }
  log_.Line("Session ended");
}

}  // namespace rf2
