// A listening Unix socket at a path of the test's, for the tests that hand the launcher a special
// file. A socket's address holds at most 107 bytes of path, and a test folder lies under the
// machine's temporary folder, whose path may be longer than that; the socket is therefore bound in
// a short folder of /tmp and then moved to its place, which keeps it a socket.
#ifndef ORVANE_TESTING_UNIX_SOCKET_POSIX_H
#define ORVANE_TESTING_UNIX_SOCKET_POSIX_H

#include <filesystem>

#include "launcher/platform/unique_fd_posix.h"

namespace testing_support {

// Throws std::runtime_error when the socket cannot be made there.
launcher::UniqueFd ListeningUnixSocketAt(const std::filesystem::path& path);

}  // namespace testing_support

#endif
