// The platform-neutral half of the loopback sockets: lifetimes, the order of the calls and the
// waits. socket_posix.cpp and socket_win32.cpp make the calls themselves (socket_platform.h).
#include "testing/socket.h"

#include <stdexcept>

#include "testing/socket_platform.h"

namespace testing_support {
namespace {

namespace os = socket_platform;

// How long one send waits before it looks at `stop` again.
constexpr int kSendSliceMs = 100;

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
  if (!listener.valid() || !os::BindToLoopback(listener.native(), 0) ||
      !os::StartListening(listener.native(), backlog)) {
    return Socket();
  }
  const std::uint16_t bound = os::BoundPort(listener.native());
  if (bound == 0) return Socket();
  port = bound;
  return listener;
}

Socket ConnectToLoopback(std::uint16_t port) {
  Socket client(os::OpenTcp());
  if (!client.valid() || !os::ConnectToLoopback(client.native(), port)) return Socket();
  return client;
}

Socket AcceptWithin(const Socket& listener, int timeout_ms) {
  if (!os::ReadyWithin(listener.native(), os::Ready::kToRead, timeout_ms)) return Socket();
  return Socket(os::Accept(listener.native()));
}

long ReceiveSome(const Socket& socket, char* buffer, std::size_t size, int timeout_ms) {
  if (!os::ReadyWithin(socket.native(), os::Ready::kToRead, timeout_ms)) return -1;
  return os::Receive(socket.native(), buffer, size);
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
