/*
 * Makes the POSIX calls behind the shared socket code, narrowing the intptr_t values back to
 * descriptors and turning errno into plain results.
 */
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "testing/socket_platform.h"

namespace testing_support::socket_platform {

std::intptr_t OpenTcp() { return socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0); }

void Close(std::intptr_t socket) { close(static_cast<int>(socket)); }

bool ReadyWithin(std::intptr_t socket, Ready ready, int timeout_ms) {
  pollfd entry{static_cast<int>(socket), static_cast<short>(ready == Ready::kToRead ? POLLIN : POLLOUT), 0};
  int count;
  do {
    count = poll(&entry, 1, timeout_ms);
  } while (count < 0 && errno == EINTR);
  // An error or hang-up counts as ready too; the call that follows reports it.
  return count > 0;
}

std::intptr_t Accept(std::intptr_t listener) {
  return accept4(static_cast<int>(listener), nullptr, nullptr, SOCK_CLOEXEC);
}

// MSG_NOSIGNAL: a peer that went away is an error here, not a SIGPIPE that ends the tests.
long Send(std::intptr_t socket, const char* data, std::size_t size) {
  const ssize_t sent = send(static_cast<int>(socket), data, size, MSG_NOSIGNAL);
  // Zero sends SendAll back to its wait, where it looks at `stop` again.
  if (sent < 0 && (errno == EINTR || errno == EAGAIN)) return 0;
  return sent <= 0 ? -1 : static_cast<long>(sent);
}

}  // namespace testing_support::socket_platform
