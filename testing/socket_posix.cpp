#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "testing/socket_platform.h"

namespace testing_support::socket_platform {
namespace {

int Fd(std::intptr_t socket) { return static_cast<int>(socket); }

sockaddr_in LoopbackAddress(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  return address;
}

}  // namespace

std::intptr_t OpenTcp() { return socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0); }

void Close(std::intptr_t socket) { close(Fd(socket)); }

bool BindToLoopback(std::intptr_t socket, std::uint16_t port) {
  const sockaddr_in address = LoopbackAddress(port);
  return bind(Fd(socket), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
}

bool StartListening(std::intptr_t socket, int backlog) { return listen(Fd(socket), backlog) == 0; }

std::uint16_t BoundPort(std::intptr_t socket) {
  sockaddr_in address{};
  socklen_t length = sizeof(address);
  if (getsockname(Fd(socket), reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
  return ntohs(address.sin_port);
}

bool ConnectToLoopback(std::intptr_t socket, std::uint16_t port) {
  const sockaddr_in address = LoopbackAddress(port);
  return connect(Fd(socket), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
}

bool ReadyWithin(std::intptr_t socket, Ready ready, int timeout_ms) {
  pollfd entry{Fd(socket), static_cast<short>(ready == Ready::kToRead ? POLLIN : POLLOUT), 0};
  int count;
  do {
    count = poll(&entry, 1, timeout_ms);
  } while (count < 0 && errno == EINTR);
  return count > 0;
}

std::intptr_t Accept(std::intptr_t listener) { return accept4(Fd(listener), nullptr, nullptr, SOCK_CLOEXEC); }

long Receive(std::intptr_t socket, char* buffer, std::size_t size) {
  const ssize_t got = recv(Fd(socket), buffer, size, 0);
  return got < 0 ? -1 : static_cast<long>(got);
}

// MSG_NOSIGNAL: a peer that went away is an error here, not a SIGPIPE that ends the tests.
long Send(std::intptr_t socket, const char* data, std::size_t size) {
  const ssize_t sent = send(Fd(socket), data, size, MSG_NOSIGNAL);
  if (sent < 0 && (errno == EINTR || errno == EAGAIN)) return 0;
  return sent <= 0 ? -1 : static_cast<long>(sent);
}

}  // namespace testing_support::socket_platform
