/*
 * Reads the arguments in one pass and stops at the first it cannot use; switches read before that
 * stay set in options, and a repeated --exit-after= keeps its last value.
 */
#include "game_options.h"

#include <charconv>

namespace rf2 {
namespace {

constexpr std::string_view kExitAfter = "--exit-after=";
constexpr int kLongestSession = 24 * 60 * 60;

// from_chars skips no spaces and takes no plus sign, and stop must reach the end: "90" passes,
// "90s", "+90" and empty text fail. A number too large for int fails through status.
bool ParseSeconds(std::string_view text, int& seconds) {
  const char* end = text.data() + text.size();
  const auto [stop, status] = std::from_chars(text.data(), end, seconds);
  return status == std::errc() && stop == end && seconds >= 0 && seconds <= kLongestSession;
}

}  // namespace

bool ParseGameOptions(const std::vector<std::string>& arguments, GameOptions& options, std::string& error) {
  for (const std::string& argument : arguments) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (argument.rfind(kExitAfter, 0) == 0) {
      int seconds = 0;
      if (!ParseSeconds(std::string_view(argument).substr(kExitAfter.size()), seconds)) {
        error = "--exit-after= needs a whole number of seconds from 0 to " + std::to_string(kLongestSession);
        return false;
      }
      options.exit_after_seconds = seconds;
    } else if (argument == "--exit-on-update") {
      options.exit_on_update = true;
    } else if (argument == "--no-window") {
      options.no_window = true;
    } else {
      error = "unknown argument: " + argument;
      return false;
    }
  }
  return true;
}

}  // namespace rf2
