// The half of the loopback sockets that both systems share: lifetimes, the order of the calls,
// the waits, and the calls Winsock names and shapes as BSD sockets do (bind, listen, connect,
// recv on a sockaddr_in). Where the two differ, socket_posix.cpp and socket_win32.cpp make the
// calls (socket_platform.h).
#ifdef _WIN32
#include <winsock2.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

#include <algorithm>
#include <stdexcept>

#include "testing/socket.h"
#include "testing/socket_platform.h"

namespace testing_support {
namespace {

namespace os = socket_platform;

#ifdef _WIN32
using NativeSocket = SOCKET;
using AddressLength = int;
#else
using NativeSocket = int;
using AddressLength = socklen_t;
#endif

// How long one send waits before it looks at `stop` again.
constexpr int kSendSliceMs = 100;
// Winsock counts a receive in an int.
constexpr std::size_t kLargestReceive = 1u << 30;

NativeSocket Native(const Socket& socket) { return static_cast<NativeSocket>(socket.native()); }

sockaddr_in LoopbackAddress(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  return address;
}

}  // namespace

Socket::~Socket() {
  if (valid()) os::Close(native_);
}

Socket& Socket::operator=(Socket&& other) noexcept {
  if (this != &other) {
    if (valid()) os::Close(native_);
    native_ = std::exchange(other.native_, kInvalid);
  }
  return *this;
}

Socket ListenOnLoopback(std::uint16_t& port, int backlog) {
  Socket listener(os::OpenTcp());
  if (!listener.valid()) return listener;
  sockaddr_in address = LoopbackAddress(0);
  AddressLength length = sizeof(address);
  if (bind(Native(listener), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
      listen(Native(listener), backlog) != 0 ||
      getsockname(Native(listener), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return Socket();
  }
  port = ntohs(address.sin_port);
  return listener;
}

Socket ConnectToLoopback(std::uint16_t port) {
  Socket client(os::OpenTcp());
  if (!client.valid()) return client;
  const sockaddr_in address = LoopbackAddress(port);
  if (connect(Native(client), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) return Socket();
  return client;
}

Socket AcceptWithin(const Socket& listener, int timeout_ms) {
  if (!os::ReadyWithin(listener.native(), os::Ready::kToRead, timeout_ms)) return Socket();
  return Socket(os::Accept(listener.native()));
}

long ReceiveSome(const Socket& socket, char* buffer, std::size_t size, int timeout_ms) {
  if (!os::ReadyWithin(socket.native(), os::Ready::kToRead, timeout_ms)) return -1;
  const long got = recv(Native(socket), buffer, static_cast<int>(std::min(size, kLargestReceive)), 0);
  return got < 0 ? -1 : got;
}

bool SendAll(const Socket& socket, const char* data, std::size_t size, const std::atomic<bool>& stop) {
  while (size > 0) {
    if (stop) return false;
    if (!os::ReadyWithin(socket.native(), os::Ready::kToWrite, kSendSliceMs)) continue;
    const long sent = os::Send(socket.native(), data, size);
    if (sent < 0) return false;
    data += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

UnansweredPort ListenWithFullQueue() {
  UnansweredPort port;
  // Backlog 0 leaves room for exactly one connection that is not accepted.
  port.listener = ListenOnLoopback(port.port, 0);
  if (port.listener.valid()) port.queued = ConnectToLoopback(port.port);
  if (!port.queued.valid()) throw std::runtime_error("could not fill the queue of a loopback listener");
  return port;
}

}  // namespace testing_support
