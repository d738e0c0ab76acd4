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
//   /silent        reads the request and never answers
//   /stall/N/K     200, Content-Length N, the first K bytes of the body, then nothing more
//   a path given to Serve: that file from disk (see ServedFile), by default with its ranges:
//                  "Range: bytes=N-" gets a 206 of the rest (a 416 from the end on), unless an
//                  If-Range names another validator than the file's

//   a path given to Redirect: 302 to the location given
// Anything else is a 404. Whatever waits (/silent, /stall, a held file) waits until the client
// leaves or the server stops.
#ifndef ORVANE_TESTING_HTTP_SERVER_H
#define ORVANE_TESTING_HTTP_SERVER_H

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "testing/socket.h"

namespace testing_support {

// The N bytes /file/N and the other bodies send: byte i is i mod 251.
std::string HttpBody(std::uint64_t size);

// How a file from disk is answered: by default 200 with its size as Content-Length and its bytes, read when
// the request comes (so a test may write the file after calling Serve). A file that cannot be read
// is a 404.
struct ServedFile {
  ServedFile(std::filesystem::path file_on_disk) : file(std::move(file_on_disk)) {}  // sent whole, at once

  std::filesystem::path file;
  // 0 sends as fast as the connection takes it; otherwise this many bytes, then a pause of
  // `interval`, and so on.
  std::size_t bytes_per_interval = 0;
  std::chrono::milliseconds interval{20};
  // When set, the answer stops after this many bytes of the body until the test calls Release for
  // the path. 0 holds it right after the headers.
  std::optional<std::uint64_t> hold_after;
  // The answer's status; the file is its body whatever the status.
  int status = 200;
  // When set, the connection closes after this many bytes of the body, although Content-Length
  // announced the whole file: a server that breaks off. Like hold_after, counted from the first
  // byte this answer sends, a range's too.
  std::optional<std::uint64_t> close_after;
  // Sent as ETag when not empty: the validator an If-Range must name for a range to be served.
  std::string etag;
  // False: a server that ignores Range and always sends the whole file with a 200.
  bool ranges = true;
  // When set, a 206 starts here (and its Content-Range says so) wherever the range asked it to
  // start: a server whose answer is not the range asked for.
  std::optional<std::uint64_t> range_start_instead;
};

class HttpServer {
 public:
  HttpServer();  // throws std::runtime_error when it cannot listen
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // "http://127.0.0.1:PORT" followed by the path.
  std::string Url(const std::string& path) const;
  std::uint16_t port() const { return port_; }
  // The request line and headers of the latest request, as received.
  std::string LastRequest() const;
  // How many requests for `path` have arrived.
  int Requests(const std::string& path) const;
  // The Range header of each request for `path` so far, in order ("" for a request without one).
  std::vector<std::string> RangesAsked(const std::string& path) const;

  // Answers `path` (for example "/tools/cmake.zip") with a file from disk from now on, replacing
  // any earlier file for it. The fixed paths above keep their meaning.
  void Serve(const std::string& path, ServedFile served);
  // Answers `path` with a 302 to `location` (any address, another server's too) from now on.
  void Redirect(const std::string& path, const std::string& location);
  // Lets every held answer of `path` go on, now and for later requests.
  void Release(const std::string& path);
  // True once an answer of `path` has reached its hold point and waits there; false when none did
  // within the time.
  bool WaitUntilHeld(const std::string& path, std::chrono::milliseconds timeout) const;

 private:
  struct Route {
    std::optional<ServedFile> served;
    std::string location;
    bool released = false;
    int holding = 0;  // answers waiting at the hold point now
  };

  void AcceptLoop();
  void Answer(Socket connection);
  bool SendBody(const Socket& connection, std::uint64_t size, bool slow);
  bool SendFile(const Socket& connection, const std::string& path, const std::string& request,
                const ServedFile& served);
  // False when the client left or the server stopped before the test released the path.
  bool HoldUntilReleased(const Socket& connection, const std::string& path);

  Socket listener_;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex lock_;  // guards last_request_, routes_, requests_, ranges_ and connections_
  std::string last_request_;
  std::map<std::string, Route> routes_;
  std::map<std::string, int> requests_;
  std::map<std::string, std::vector<std::string>> ranges_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

}  // namespace testing_support

#endif
