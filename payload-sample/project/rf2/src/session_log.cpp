/*
 * Opens one log per session and writes it line by line, or does nothing if the file could not be
 * opened.
 */
#include "session_log.h"

#include <ctime>
#include <string>
#include <system_error>

namespace rf2 {
namespace {

// The stamp runs from year to second, so names sort by start time; the process id separates
// sessions begun in the same second.
std::string FileName(unsigned long process_id) {
  const std::time_t now = std::time(nullptr);
  char stamp[32] = "unknown-time";
  if (const std::tm* local = std::localtime(&now)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", local);
  return std::string("rf2-") + stamp + "-" + std::to_string(process_id) + ".log";
}

}  // namespace

SessionLog::SessionLog(const std::filesystem::path& game_folder, unsigned long process_id) {
  const std::filesystem::path folder = game_folder / "logs";
  std::error_code error;
  // The result goes unchecked because without the folder the open below fails too.
  std::filesystem::create_directories(folder, error);
  out_.open(folder / FileName(process_id));  // text mode: the player's own line ends
}

void SessionLog::Line(std::string_view text) {
  if (!out_.is_open()) return;
  out_ << text << '\n';
  out_.flush();
}

}  // namespace rf2
