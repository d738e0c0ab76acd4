// The little TCP the loopback test servers need, over BSD sockets or Winsock. Every socket is
// closed by its owner and none is inherited by processes the tests start.
#ifndef ORVANE_TESTING_SOCKET_H
#define ORVANE_TESTING_SOCKET_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace testing_support {

class Socket {
 public:
  Socket() = default;
  explicit Socket(std::intptr_t native) : native_(native) {}
  ~Socket();
  Socket(Socket&& other) noexcept : native_(std::exchange(other.native_, kInvalid)) {}
  Socket& operator=(Socket&& other) noexcept;
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  bool valid() const { return native_ != kInvalid; }
  std::intptr_t native() const { return native_; }

 private:
  static constexpr std::intptr_t kInvalid = -1;  // also Winsock's INVALID_SOCKET
  std::intptr_t native_ = kInvalid;
};

// Listens on 127.0.0.1 on a port the system picks, with room for `backlog` connections not yet
// accepted; an invalid socket on failure.
Socket ListenOnLoopback(std::uint16_t& port, int backlog = 16);
// A connection to 127.0.0.1:port, made before this returns; an invalid socket on failure.
Socket ConnectToLoopback(std::uint16_t port);
// The next connection, or an invalid socket when none arrived within timeout_ms.
Socket AcceptWithin(const Socket& listener, int timeout_ms);
// Up to `size` bytes; 0 when the peer closed, -1 on an error or when nothing came within timeout_ms.
long ReceiveSome(const Socket& socket, char* buffer, std::size_t size, int timeout_ms);
// False when the peer went away, sending failed, or `stop` became true before all was sent.
bool SendAll(const Socket& socket, const char* data, std::size_t size, const std::atomic<bool>& stop);

// A port on 127.0.0.1 where connecting gets no answer: its listener never accepts and a connection
// of our own already fills its queue, so the system drops every further attempt and a client waits
// for its connect time-out. Defined in socket.cpp.
struct UnansweredPort {
  Socket listener;
  Socket queued;
  std::uint16_t port = 0;
};
// Throws std::runtime_error when it cannot be set up.
UnansweredPort ListenWithFullQueue();

}  // namespace testing_support

#endif
