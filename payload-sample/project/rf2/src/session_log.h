// One log file per play session, in the "logs" folder beside the game (the launcher's "Game
// logs" button opens that folder). Every line is flushed at once, so a session that ends
// abruptly still leaves what it wrote.
#ifndef RF2_SESSION_LOG_H
#define RF2_SESSION_LOG_H

#include <filesystem>
#include <fstream>
#include <string_view>

namespace rf2 {

class SessionLog {
 public:
  // Creates game_folder/logs and a file named after the local start time and the process id. A
  // log that cannot be created stays closed: the game runs on without one.
  SessionLog(const std::filesystem::path& game_folder, unsigned long process_id);

  void Line(std::string_view text);
  bool IsOpen() const { return out_.is_open(); }

 private:
  std::ofstream out_;
};

}  // namespace rf2

#endif
