// The game's entry on POSIX: no window; SIGTERM or SIGINT closes it as a player closing it would.
#include <csignal>
#include <string>
#include <vector>

#include "run_game.h"

namespace {

std::atomic<bool> g_stop{false};  // lock-free, so the signal handler may set it

void OnCloseSignal(int) { g_stop.store(true); }

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGTERM, OnCloseSignal);
  std::signal(SIGINT, OnCloseSignal);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return rf2::RunGame(arguments, {}, g_stop);
}
