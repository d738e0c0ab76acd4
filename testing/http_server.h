// A loopback HTTP/1.1 server for download tests. It listens on 127.0.0.1 on a port the system
// picks, answers each connection on its own thread, closes every connection after one response,
// and stops (joining all its threads) when destroyed. Paths choose the answer:
//   /file/N        200, Content-Length N, N bytes of HttpBody
//   /status/C      status C with a short body
//   /short/N       200, Content-Length N, only N/2 bytes, then the connection closes
//   /nolength/N    200 without Content-Length, N bytes, then the connection closes
//   /slow/N        200, Content-Length N, 16 KiB every 20 ms until done, the client leaves or the
//                  server stops
//   /redirect/P    302 to /P
// Anything else is a 404.
#ifndef ORVANE_TESTING_HTTP_SERVER_H
#define ORVANE_TESTING_HTTP_SERVER_H

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testing/socket.h"

namespace testing_support {

// The N bytes /file/N and the other bodies send: byte i is i mod 251.
std::string HttpBody(std::uint64_t size);

class HttpServer {
 public:
  HttpServer();  // throws std::runtime_error when it cannot listen
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // "http://127.0.0.1:PORT" followed by the path.
  std::string Url(const std::string& path) const;
  // The request line and headers of the latest request, as received.
  std::string LastRequest() const;

 private:
  void AcceptLoop();
  void Serve(Socket connection);
  bool SendBody(const Socket& connection, std::uint64_t size, bool slow);

  Socket listener_;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex lock_;  // guards last_request_ and connections_
  std::string last_request_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

}  // namespace testing_support

#endif
