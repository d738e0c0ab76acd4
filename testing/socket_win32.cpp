/*
 * Makes the Winsock calls behind the shared socket code. OpenTcp starts Winsock on first use, so
 * the first socket has to come from there before the other calls can work.
 */
#include <winsock2.h>

#include "testing/socket_platform.h"

namespace testing_support::socket_platform {
namespace {

SOCKET Native(std::intptr_t socket) { return static_cast<SOCKET>(socket); }

// Winsock stays started for the rest of the test run.
bool StartWinsock() {
  // A static local is set once, even with several threads; a failed start is remembered too, and
  // OpenTcp then keeps returning -1.
  static const bool started = [] {
    WSADATA data{};
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return started;
}

}  // namespace

// Not inheritable: the tests start child processes with handle inheritance on.
std::intptr_t OpenTcp() {
  if (!StartWinsock()) return -1;
  return static_cast<std::intptr_t>(
      WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT));
}

void Close(std::intptr_t socket) { closesocket(Native(socket)); }

bool ReadyWithin(std::intptr_t socket, Ready ready, int timeout_ms) {
  WSAPOLLFD entry{};
  entry.fd = Native(socket);
  entry.events = ready == Ready::kToRead ? POLLRDNORM : POLLWRNORM;
  return WSAPoll(&entry, 1, timeout_ms) > 0;
}

std::intptr_t Accept(std::intptr_t listener) {
  const SOCKET accepted = accept(Native(listener), nullptr, nullptr);
  if (accepted == INVALID_SOCKET) return -1;
  // accept takes no flag against inheritance, so it is switched off on the new handle afterwards.
  SetHandleInformation(reinterpret_cast<HANDLE>(accepted), HANDLE_FLAG_INHERIT, 0);
  return static_cast<std::intptr_t>(accepted);
}

long Send(std::intptr_t socket, const char* data, std::size_t size) {
  // Winsock counts a send in an int. Of 3 GiB, at most 1 GiB goes in this call, and SendAll loops
  // for the rest.
  const int piece = size > (1u << 30) ? (1 << 30) : static_cast<int>(size);
  const int sent = send(Native(socket), data, piece, 0);
  return sent <= 0 ? -1 : sent;
}

}  // namespace testing_support::socket_platform
