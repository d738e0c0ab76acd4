// What socket.cpp asks of the system's sockets, once over BSD sockets (socket_posix.cpp) and once
// over Winsock (socket_win32.cpp). Sockets pass as their native values, -1 (Winsock's
// INVALID_SOCKET too) for none. Only the socket files include this.
#ifndef ORVANE_TESTING_SOCKET_PLATFORM_H
#define ORVANE_TESTING_SOCKET_PLATFORM_H

#include <cstddef>
#include <cstdint>

namespace testing_support::socket_platform {

// A TCP socket that the processes the tests start do not inherit; -1 on failure.
std::intptr_t OpenTcp();
void Close(std::intptr_t socket);

// 127.0.0.1:port; port 0 lets the system pick one.
bool BindToLoopback(std::intptr_t socket, std::uint16_t port);
bool StartListening(std::intptr_t socket, int backlog);
// The port a bound socket has; 0 when it cannot be read.
std::uint16_t BoundPort(std::intptr_t socket);
bool ConnectToLoopback(std::intptr_t socket, std::uint16_t port);

enum class Ready { kToRead, kToWrite };
// True once the socket is ready, false when timeout_ms passed first or waiting failed.
bool ReadyWithin(std::intptr_t socket, Ready ready, int timeout_ms);

// Called once the socket is ready (above). Accept: the connection, not inherited either, or -1.
// Receive: the bytes read, 0 when the peer closed, -1 on an error. Send: the bytes sent (a slice of
// `size` at most), 0 when the system asks to try again, -1 on an error or a peer that went away.
std::intptr_t Accept(std::intptr_t listener);
long Receive(std::intptr_t socket, char* buffer, std::size_t size);
long Send(std::intptr_t socket, const char* data, std::size_t size);

}  // namespace testing_support::socket_platform

#endif
