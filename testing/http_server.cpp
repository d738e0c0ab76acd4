/*
 * Runs a small HTTP server inside the test process. One thread accepts connections and gives each
 * its own thread, which reads a request, records it, picks an answer from the routes a test has
 * set or else from the path, and sends it. Routes and records are shared with the tests' threads
 * and go through `lock_`; sending and waiting happen without it. The destructor sets `stop_`,
 * which ends the accept loop and the waits, and then joins the threads.
 */
#include "testing/http_server.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <system_error>

#include "launcher/platform/aligned_buffer.h"

namespace testing_support {
namespace {

constexpr int kAcceptSliceMs = 50;
constexpr int kRequestTimeoutMs = 5000;
constexpr int kWaitSliceMs = 20;
constexpr std::size_t kMaxRequest = 64 * 1024;
constexpr std::uint64_t kPatternPeriod = 251;
constexpr std::size_t kSendChunk = 1 << 20;
constexpr std::size_t kSlowChunk = 16 * 1024;
constexpr auto kSlowPause = std::chrono::milliseconds(20);

// kSendChunk bytes of the pattern from any phase: start at offset % kPatternPeriod.
const std::string& PatternBuffer() {
  // The extra period leaves room for the largest phase: 250 + kSendChunk is still inside the
  // buffer. The static is built once, even when several answers ask for it at the same moment.
  static const std::string buffer = HttpBody(kSendChunk + kPatternPeriod);
  return buffer;
}

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 206:
      return "Partial Content";
    case 302:
      return "Found";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 416:
      return "Range Not Satisfiable";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

// `extra` must be empty or whole header lines, each with its own CRLF. The blank line that ends
// the head is added here, so a body can follow directly.
std::string Head(int status, const std::string& extra) {
  return "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\n" + extra + "Connection: close\r\n\r\n";
}

std::string LengthHeader(std::uint64_t size) { return "Content-Length: " + std::to_string(size) + "\r\n"; }

// "/prefix/rest" -> rest when the path starts with the prefix.
bool After(const std::string& path, const std::string& prefix, std::string& rest) {
  // `rest` keeps its old value on a failed match, so one string can serve a chain of tries.
  if (path.compare(0, prefix.size(), prefix) != 0) return false;
  rest = path.substr(prefix.size());
  return true;
}

// Stops at the first character that is not a digit, which the callers use: "500-" gives 500 and
// "5000/100" gives 5000.
std::uint64_t Number(const std::string& text) { return std::strtoull(text.c_str(), nullptr, 10); }

// The value of the request's header `name` (given as "\r\nName:"), in any letter case; empty when
// it has none.
std::string HeaderValue(const std::string& request, const std::string& name) {
  // Only the copy is lowered. Positions are the same in both strings, so the value is cut from
  // `request` with its letter case intact, as the ETag comparison needs.
  std::string lower = request;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The leading CRLF ties the match to the start of a line, so "Range" is not found inside
  // "If-Range".
  std::string wanted = "\r\n" + name + ":";
  for (char& c : wanted) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::size_t at = lower.find(wanted);
  if (at == std::string::npos) return {};
  std::size_t start = at + wanted.size();
  while (start < request.size() && request[start] == ' ') ++start;
  return request.substr(start, request.find("\r\n", start) - start);
}

// Where the answer to a served file starts: 0 for the whole file, else the offset of a
// "bytes=N-" range the file serves.
std::optional<std::uint64_t> RangeStart(const std::string& request, const ServedFile& served) {
  const std::string range = HeaderValue(request, "Range");
  // An empty `range` fails the prefix check, so `back()` is not called on it. A range with an end,
  // such as "bytes=100-199", gets the whole file.
  if (!served.ranges || range.rfind("bytes=", 0) != 0 || range.back() != '-') return std::nullopt;
  const std::string if_range = HeaderValue(request, "If-Range");
  if (!if_range.empty() && if_range != served.etag) return std::nullopt;
  // "bytes=500-" gives 500. "bytes=0-" gives 0, which is not the same as no value: it leads to a
  // 206.
  return Number(range.substr(6));
}

// Waits in short slices until `go_on` says so. False when the client closed its end or the server
// stops first.
bool WaitWhileConnected(const Socket& connection, const std::atomic<bool>& stop, const std::function<bool()>& go_on) {
  char ignored[512];
  while (!go_on()) {
    if (stop) return false;
    // Zero means the client closed. After any other result the wait goes on, and bytes that did
    // arrive are dropped.
    if (ReceiveSome(connection, ignored, sizeof(ignored), kWaitSliceMs) == 0) return false;
  }
  return true;
}

bool SendText(const Socket& connection, const std::string& text, const std::atomic<bool>& stop) {
  return SendAll(connection, text.data(), text.size(), stop);
}

}  // namespace

std::string HttpBody(std::uint64_t size) {
  std::string body(size, '\0');
  for (std::uint64_t i = 0; i < size; ++i) body[i] = static_cast<char>(i % kPatternPeriod);
  return body;
}

HttpServer::HttpServer() {
  listener_ = ListenOnLoopback(port_);
  if (!listener_.valid()) throw std::runtime_error("the test HTTP server could not listen on 127.0.0.1");
  // Started last, so that the throw above happens while no thread is running, and the thread finds
  // `listener_` ready.
  acceptor_ = std::thread(&HttpServer::AcceptLoop, this);
}

HttpServer::~HttpServer() {
  stop_ = true;
  // The acceptor goes first: once it has ended nothing adds to `connections_`, so the loop can
  // walk it without `lock_`. Holding the lock here could deadlock, as running answers may still
  // need it.
  acceptor_.join();
  for (std::thread& connection : connections_) connection.join();
}

std::string HttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string HttpServer::LastRequest() const {
  std::lock_guard<std::mutex> hold(lock_);
  return last_request_;
}

std::vector<std::string> HttpServer::RangesAsked(const std::string& path) const {
  std::lock_guard<std::mutex> hold(lock_);
  const auto ranges = ranges_.find(path);
  return ranges == ranges_.end() ? std::vector<std::string>{} : ranges->second;
}

int HttpServer::Requests(const std::string& path) const {
  std::lock_guard<std::mutex> hold(lock_);
  const auto count = requests_.find(path);
  return count == requests_.end() ? 0 : count->second;
}

void HttpServer::Serve(const std::string& path, ServedFile served) {
  std::lock_guard<std::mutex> hold(lock_);
  // Only the file is replaced. The route's `released` flag stays, so a path released earlier does
  // not hold its new file.
  routes_[path].served = std::move(served);
}

void HttpServer::Redirect(const std::string& path, const std::string& location) {
  std::lock_guard<std::mutex> hold(lock_);
  routes_[path].location = location;
}

void HttpServer::Release(const std::string& path) {
  std::lock_guard<std::mutex> hold(lock_);
  routes_[path].released = true;
}

bool HttpServer::WaitUntilHeld(const std::string& path, std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The route is checked before the clock, so a zero timeout still gets one look. The inner block
  // frees the lock before the sleep, so that an answer can raise `holding` meanwhile.
  for (;;) {
    {
      std::lock_guard<std::mutex> hold(lock_);
      const auto route = routes_.find(path);
      if (route != routes_.end() && route->second.holding > 0) return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kWaitSliceMs));
  }
}

void HttpServer::AcceptLoop() {
  while (!stop_) {
    // Waits without `lock_`, so answers and the tests' calls are not blocked. The short slice lets
    // the loop look at `stop_` when no client comes.
    Socket connection = AcceptWithin(listener_, kAcceptSliceMs);
    if (!connection.valid()) continue;
    std::lock_guard<std::mutex> hold(lock_);
    connections_.emplace_back(&HttpServer::Answer, this, std::move(connection));
  }
}

bool HttpServer::SendBody(const Socket& connection, std::uint64_t size, bool slow) {
  const std::string& pattern = PatternBuffer();
  const std::size_t chunk = slow ? kSlowChunk : kSendChunk;
  for (std::uint64_t sent = 0; sent < size;) {
    const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(chunk, size - sent));
    // Starting at `sent % kPatternPeriod` keeps byte i equal to i mod 251 across pieces: the
    // second 1 MiB piece begins at 1048576 % 251 = 149.
    if (!SendAll(connection, pattern.data() + sent % kPatternPeriod, piece, stop_)) return false;
    sent += piece;
    if (slow) std::this_thread::sleep_for(kSlowPause);
  }
  return true;
}

bool HttpServer::HoldUntilReleased(const Socket& connection, const std::string& path) {
  // Takes `lock_` itself, so it must be called with the lock free: the mutex is not recursive.
  const auto released = [&] {
    std::lock_guard<std::mutex> hold(lock_);
    return routes_[path].released;
  };
  {
    std::lock_guard<std::mutex> hold(lock_);
    // An answer that need not wait returns before it is counted, so WaitUntilHeld does not report
    // it.
    if (routes_[path].released) return true;
    ++routes_[path].holding;
  }
  const bool go_on = WaitWhileConnected(connection, stop_, released);
  std::lock_guard<std::mutex> hold(lock_);
  --routes_[path].holding;
  return go_on;
}

bool HttpServer::SendFile(const Socket& connection, const std::string& path, const std::string& request,
                          const ServedFile& served) {
  std::error_code error;
  const std::uint64_t whole = std::filesystem::file_size(served.file, error);
  std::ifstream in(served.file, std::ios::binary);
  if (error || !in) {
    const std::string body = "no such file\n";
    return SendText(connection, Head(404, LengthHeader(body.size())) + body, stop_);
  }
  const std::string etag = served.etag.empty() ? "" : "ETag: " + served.etag + "\r\n";
  std::optional<std::uint64_t> from = RangeStart(request, served);
  if (from && served.range_start_instead) from = served.range_start_instead;
  // Past this check `from` is below `whole`, so `whole - 1` and `whole - *from` cannot wrap. For
  // an empty file any start gets the 416.
  if (from && *from >= whole) {
    return SendText(connection,
                    Head(416, etag + "Content-Range: bytes */" + std::to_string(whole) + "\r\n" + LengthHeader(0)),
                    stop_);
  }
  std::string head = Head(served.status, etag + LengthHeader(whole));
  if (from) {
    // Content-Range names the last byte, not a count: start 400 of 1000 gives "bytes 400-999/1000"
    // with Content-Length 600.
    head = Head(206, etag + "Content-Range: bytes " + std::to_string(*from) + "-" + std::to_string(whole - 1) + "/" +
                         std::to_string(whole) + "\r\n" + LengthHeader(whole - *from));
    in.seekg(static_cast<std::streamoff>(*from));
  }
  if (!SendText(connection, head, stop_)) return false;
  const std::uint64_t size = whole - from.value_or(0);
  const std::size_t chunk = served.bytes_per_interval == 0 ? kSendChunk : served.bytes_per_interval;
  launcher::AlignedBuffer buffer(chunk);
  bool held = false;
  for (std::uint64_t sent = 0; sent < size;) {
    // The hold is tested before the close, so when both have the same count the answer waits for
    // its release and then breaks off. `held` keeps later rounds from holding again.
    if (served.hold_after && !held && sent >= *served.hold_after) {
      held = true;
      if (!HoldUntilReleased(connection, path)) return false;
    }
    if (served.close_after && sent >= *served.close_after) return false;
    std::uint64_t piece = std::min<std::uint64_t>(chunk, size - sent);
    // Pieces are cut to end exactly on the hold and close points: with `hold_after` 123456 and the
    // 1 MiB chunk, the first piece is 123456 bytes. The close check above has ensured that `sent`
    // is below `close_after`, so the subtraction cannot wrap or leave an empty piece.
    if (served.hold_after && sent < *served.hold_after) piece = std::min(piece, *served.hold_after - sent);
    if (served.close_after) piece = std::min(piece, *served.close_after - sent);
    if (!in.read(buffer.data(), static_cast<std::streamsize>(piece))) return false;
    if (!SendAll(connection, buffer.data(), static_cast<std::size_t>(piece), stop_)) return false;
    sent += piece;
    if (served.bytes_per_interval != 0) std::this_thread::sleep_for(served.interval);
  }
  return true;
}

void HttpServer::Answer(Socket connection) {
  std::string request;
  char buffer[4096];
  // The head may arrive in several parts. A client that closes or goes quiet before its blank line
  // gets no answer and is not recorded.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequest) {
    const long got = ReceiveSome(connection, buffer, sizeof(buffer), kRequestTimeoutMs);
    if (got <= 0) return;
    request.append(buffer, static_cast<std::size_t>(got));
  }
  // "GET /file/4000 HTTP/1.1" gives start 4 and the path "/file/4000".
  const std::size_t path_start = request.find(' ') + 1;
  const std::string path = request.substr(path_start, request.find(' ', path_start) - path_start);
  std::optional<ServedFile> served;
  std::string location;
  {
    // Recorded before anything is sent, so a test that has its answer also finds its request. The
    // route is copied out, so sending needs no lock and a later Serve does not change an answer
    // under way.
    std::lock_guard<std::mutex> hold(lock_);
    last_request_ = request;
    ++requests_[path];
    ranges_[path].push_back(HeaderValue(request, "Range"));
    const auto route = routes_.find(path);
    if (route != routes_.end()) {
      served = route->second.served;
      location = route->second.location;
    }
  }

  std::string rest;
  if (served) {
    SendFile(connection, path, request, *served);
  } else if (!location.empty()) {
    SendText(connection, Head(302, "Location: " + location + "\r\n" + LengthHeader(0)), stop_);
  } else if (After(path, "/file/", rest) || After(path, "/slow/", rest)) {
    const std::uint64_t size = Number(rest);
    if (SendText(connection, Head(200, LengthHeader(size)), stop_)) SendBody(connection, size, path[1] == 's');
  } else if (After(path, "/short/", rest)) {
    const std::uint64_t size = Number(rest);
    if (SendText(connection, Head(200, LengthHeader(size)), stop_)) SendBody(connection, size / 2, false);
  } else if (After(path, "/nolength/", rest)) {
    if (SendText(connection, Head(200, ""), stop_)) SendBody(connection, Number(rest), false);
  } else if (After(path, "/redirect/", rest)) {
    SendText(connection, Head(302, "Location: /" + rest + "\r\n" + LengthHeader(0)), stop_);
  } else if (path == "/silent") {
    WaitWhileConnected(connection, stop_, [] { return false; });
  } else if (After(path, "/stall/", rest)) {
    const std::uint64_t size = Number(rest);
    // For "/stall/5000/100", `rest` is "5000/100": `size` is 5000 and the text after the slash
    // gives 100.
    const std::uint64_t sent = Number(rest.substr(rest.find('/') + 1));
    if (SendText(connection, Head(200, LengthHeader(size)), stop_) && SendBody(connection, sent, false)) {
      WaitWhileConnected(connection, stop_, [] { return false; });
    }
  } else {
    int status = 404;
    if (After(path, "/status/", rest)) status = static_cast<int>(Number(rest));
    const std::string body = "status " + std::to_string(status) + "\n";
    SendText(connection, Head(status, LengthHeader(body.size())) + body, stop_);
  }
}

}  // namespace testing_support
