/*
 * Takes a run from arguments to exit code: options, the hold on the executable, the session, one
 * of two loops, then End. Because hold is declared before session, it is released after the
 * session and its log are gone.
 */
#include "run_game.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "own_process.h"

namespace rf2 {
namespace {

constexpr std::chrono::milliseconds kPollInterval(100);

// stop is checked once per round, so a signal may take about 100 ms to act.
void RunHeadless(GameSession& session, const std::atomic<bool>& stop) {
  while (!stop.load() && !session.Poll(GameSession::Clock::now())) std::this_thread::sleep_for(kPollInterval);
}

}  // namespace

int RunGame(const std::vector<std::string>& arguments, const WindowLoopFn& window_loop, const std::atomic<bool>& stop) {
  GameOptions options;
  std::string error;
  // Checked first, so a wrong command line leaves no log file behind.
  if (!ParseGameOptions(arguments, options, error)) {
    std::fprintf(stderr, "rf2: %s\n", error.c_str());
    return 2;
  }
  const GameSession::Clock::time_point start = GameSession::Clock::now();
  const std::filesystem::path executable = OwnExecutablePath();
  // Taken before the session says it is watching, so whoever sees that line also sees the mark.
  const std::shared_ptr<void> hold = HoldExecutable(executable);
  GameSession session(executable.parent_path(), options, OwnProcessId(), start);
  if (!hold) session.Log("Another copy of the game holds its executable");
  // Only the headless loop is given stop; a window loop must end by itself.
  if (window_loop && !options.no_window) {
    window_loop(session);
  } else {
    RunHeadless(session, stop);
  }
  session.End();
  return 0;
}

}  // namespace rf2
