#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "testing/socket.h"

namespace testing_support {
namespace {

constexpr int kSendSliceMs = 100;

Socket NewTcpSocket() { return Socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)); }

sockaddr_in LoopbackAddress(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  return address;
}

bool ReadyWithin(int fd, short events, int timeout_ms) {
  pollfd entry{fd, events, 0};
  int ready;
  do {
    ready = poll(&entry, 1, timeout_ms);
  } while (ready < 0 && errno == EINTR);
  return ready > 0;
}

}  // namespace

Socket::~Socket() {
  if (valid()) close(static_cast<int>(native_));
}

Socket& Socket::operator=(Socket&& other) noexcept {
  if (this != &other) {
    if (valid()) close(static_cast<int>(native_));
    native_ = std::exchange(other.native_, kInvalid);
  }
  return *this;
}

Socket ListenOnLoopback(std::uint16_t& port, int backlog) {
  Socket listener = NewTcpSocket();
  if (!listener.valid()) return listener;
  const int fd = static_cast<int>(listener.native());
  sockaddr_in address = LoopbackAddress(0);
  socklen_t length = sizeof(address);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(fd, backlog) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return Socket();
  }
  port = ntohs(address.sin_port);
  return listener;
}

Socket ConnectToLoopback(std::uint16_t port) {
  Socket client = NewTcpSocket();
  if (!client.valid()) return client;
  sockaddr_in address = LoopbackAddress(port);
  if (connect(static_cast<int>(client.native()), reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    return Socket();
  }
  return client;
}

Socket AcceptWithin(const Socket& listener, int timeout_ms) {
  const int fd = static_cast<int>(listener.native());
  if (!ReadyWithin(fd, POLLIN, timeout_ms)) return Socket();
  return Socket(accept4(fd, nullptr, nullptr, SOCK_CLOEXEC));
}

long ReceiveSome(const Socket& socket, char* buffer, std::size_t size, int timeout_ms) {
  const int fd = static_cast<int>(socket.native());
  if (!ReadyWithin(fd, POLLIN, timeout_ms)) return -1;
  const ssize_t got = recv(fd, buffer, size, 0);
  return got < 0 ? -1 : static_cast<long>(got);
}

bool SendAll(const Socket& socket, const char* data, std::size_t size, const std::atomic<bool>& stop) {
  const int fd = static_cast<int>(socket.native());
  while (size > 0) {
    if (stop) return false;
    if (!ReadyWithin(fd, POLLOUT, kSendSliceMs)) continue;
    const ssize_t sent = send(fd, data, size, MSG_NOSIGNAL);
    if (sent < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (sent <= 0) return false;
    data += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

}  // namespace testing_support
