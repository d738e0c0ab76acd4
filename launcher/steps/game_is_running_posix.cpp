#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "launcher/platform/unique_fd_posix.h"
#include "launcher/settings/install_folder_names.h"
#include "launcher/steps/game_is_running.h"

namespace launcher {

// Opened for reading: Linux refuses to open a running program for writing (ETXTBSY), which would
// say nothing about our game in particular. The lock, taken, goes with the descriptor.
bool GameIsRunning(const std::filesystem::path& install) {
  const UniqueFd exe(open((install / kGameExeName).c_str(), O_RDONLY | O_CLOEXEC));
  if (!exe) return false;
  return flock(exe.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

}  // namespace launcher
