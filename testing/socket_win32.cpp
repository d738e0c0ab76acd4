#include <winsock2.h>

#include <mutex>

#include "testing/socket.h"

namespace testing_support {
namespace {

constexpr int kSendSliceMs = 100;

SOCKET Native(const Socket& socket) { return static_cast<SOCKET>(socket.native()); }

// Winsock stays started for the rest of the test run.
bool StartWinsock() {
  static const bool started = [] {
    WSADATA data{};
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return started;
}

// Not inheritable: the tests start child processes with handle inheritance on.
Socket NewTcpSocket() {
  if (!StartWinsock()) return Socket();
  return Socket(static_cast<std::intptr_t>(
      WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT)));
}

sockaddr_in LoopbackAddress(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  return address;
}

bool ReadyWithin(SOCKET socket, short events, int timeout_ms) {
  WSAPOLLFD entry{};
  entry.fd = socket;
  entry.events = events;
  return WSAPoll(&entry, 1, timeout_ms) > 0;
}

}  // namespace

Socket::~Socket() {
  if (valid()) closesocket(Native(*this));
}

Socket& Socket::operator=(Socket&& other) noexcept {
  if (this != &other) {
    if (valid()) closesocket(Native(*this));
    native_ = std::exchange(other.native_, kInvalid);
  }
  return *this;
}

Socket ListenOnLoopback(std::uint16_t& port, int backlog) {
  Socket listener = NewTcpSocket();
  if (!listener.valid()) return listener;
  sockaddr_in address = LoopbackAddress(0);
  int length = sizeof(address);
  if (bind(Native(listener), reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      listen(Native(listener), backlog) != 0 ||
      getsockname(Native(listener), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return Socket();
  }
  port = ntohs(address.sin_port);
  return listener;
}

Socket ConnectToLoopback(std::uint16_t port) {
  Socket client = NewTcpSocket();
  if (!client.valid()) return client;
  sockaddr_in address = LoopbackAddress(port);
  if (connect(Native(client), reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) return Socket();
  return client;
}

Socket AcceptWithin(const Socket& listener, int timeout_ms) {
  if (!ReadyWithin(Native(listener), POLLRDNORM, timeout_ms)) return Socket();
  const SOCKET accepted = accept(Native(listener), nullptr, nullptr);
  if (accepted == INVALID_SOCKET) return Socket();
  SetHandleInformation(reinterpret_cast<HANDLE>(accepted), HANDLE_FLAG_INHERIT, 0);
  return Socket(static_cast<std::intptr_t>(accepted));
}

long ReceiveSome(const Socket& socket, char* buffer, std::size_t size, int timeout_ms) {
  if (!ReadyWithin(Native(socket), POLLRDNORM, timeout_ms)) return -1;
  const int got = recv(Native(socket), buffer, static_cast<int>(size), 0);
  return got < 0 ? -1 : got;
}

// Non-blocking while it sends: a blocking send waits until all of a piece is taken, so a client
// that stops reading without closing (Wine's WinHTTP, after a request handle is closed mid-body)
// would hold the server's stop off for good.
bool SendAll(const Socket& socket, const char* data, std::size_t size, const std::atomic<bool>& stop) {
  u_long non_blocking = 1;
  if (ioctlsocket(Native(socket), FIONBIO, &non_blocking) != 0) return false;
  bool sent_all = true;
  while (size > 0) {
    if (stop) {
      sent_all = false;
      break;
    }
    if (!ReadyWithin(Native(socket), POLLWRNORM, kSendSliceMs)) continue;
    const int piece = size > (1u << 30) ? (1 << 30) : static_cast<int>(size);
    const int sent = send(Native(socket), data, piece, 0);
    if (sent == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) continue;
    if (sent <= 0) {
      sent_all = false;
      break;
    }
    data += sent;
    size -= static_cast<std::size_t>(sent);
  }
  u_long blocking = 0;
  ioctlsocket(Native(socket), FIONBIO, &blocking);
  return sent_all;
}

}  // namespace testing_support
