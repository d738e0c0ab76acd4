// What socket.cpp asks of one system's sockets where Winsock and BSD sockets differ: making and
// closing a socket, waiting, accepting and sending (socket_posix.cpp, socket_win32.cpp). Sockets
// pass as their native values, -1 (Winsock's INVALID_SOCKET too) for none. Only the socket files
// include this.
#ifndef ORVANE_TESTING_SOCKET_PLATFORM_H
#define ORVANE_TESTING_SOCKET_PLATFORM_H

#include <cstddef>
#include <cstdint>

namespace testing_support::socket_platform {

// A TCP socket that the processes the tests start do not inherit; -1 on failure.
std::intptr_t OpenTcp();
void Close(std::intptr_t socket);

enum class Ready { kToRead, kToWrite };
// True once the socket is ready, false when timeout_ms passed first or waiting failed.
bool ReadyWithin(std::intptr_t socket, Ready ready, int timeout_ms);

// Called once the socket is ready (above). Accept: the connection, not inherited either, or -1.
// Send: the bytes sent (a slice of `size` at most), 0 when the system asks to try again, -1 on an
// error or a peer that went away.
std::intptr_t Accept(std::intptr_t listener);
long Send(std::intptr_t socket, const char* data, std::size_t size);

}  // namespace testing_support::socket_platform

#endif
