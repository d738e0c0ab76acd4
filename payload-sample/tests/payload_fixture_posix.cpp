/*
 * Tests for another holder by trying a non-blocking exclusive flock on the file.
 */
#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "launcher/platform/unique_fd_posix.h"
#include "payload-sample/tests/payload_fixture.h"

namespace payload_testing {

bool ExecutableInUse(const std::filesystem::path& executable) {
  const launcher::UniqueFd file(open(executable.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file) return false;
  // Other flock errors count as not in use.
  return flock(file.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

}  // namespace payload_testing
