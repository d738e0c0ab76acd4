#include "testing/http_server.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace testing_support {
namespace {

constexpr int kAcceptSliceMs = 50;
constexpr int kRequestTimeoutMs = 5000;
constexpr std::size_t kMaxRequest = 64 * 1024;
constexpr std::uint64_t kPatternPeriod = 251;
constexpr std::size_t kSendChunk = 1 << 20;
constexpr std::size_t kSlowChunk = 16 * 1024;
constexpr auto kSlowPause = std::chrono::milliseconds(20);

// kSendChunk bytes of the pattern from any phase: start at offset % kPatternPeriod.
const std::string& PatternBuffer() {
  static const std::string buffer = HttpBody(kSendChunk + kPatternPeriod);
  return buffer;
}

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 302:
      return "Found";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 429:
      return "Too Many Requests";
    default:
      return "Status";
  }
}

std::string Head(int status, const std::string& extra) {
  return "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\n" + extra + "Connection: close\r\n\r\n";
}

std::string LengthHeader(std::uint64_t size) { return "Content-Length: " + std::to_string(size) + "\r\n"; }

// "/prefix/rest" -> rest when the path starts with the prefix.
bool After(const std::string& path, const std::string& prefix, std::string& rest) {
  if (path.compare(0, prefix.size(), prefix) != 0) return false;
  rest = path.substr(prefix.size());
  return true;
}

std::uint64_t Number(const std::string& text) { return std::strtoull(text.c_str(), nullptr, 10); }

}  // namespace

std::string HttpBody(std::uint64_t size) {
  std::string body(size, '\0');
  for (std::uint64_t i = 0; i < size; ++i) body[i] = static_cast<char>(i % kPatternPeriod);
  return body;
}

HttpServer::HttpServer() {
  listener_ = ListenOnLoopback(port_);
  if (!listener_.valid()) throw std::runtime_error("the test HTTP server could not listen on 127.0.0.1");
  acceptor_ = std::thread(&HttpServer::AcceptLoop, this);
}

HttpServer::~HttpServer() {
  stop_ = true;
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

void HttpServer::AcceptLoop() {
  while (!stop_) {
    Socket connection = AcceptWithin(listener_, kAcceptSliceMs);
    if (!connection.valid()) continue;
    std::lock_guard<std::mutex> hold(lock_);
    connections_.emplace_back(&HttpServer::Serve, this, std::move(connection));
  }
}

bool HttpServer::SendBody(const Socket& connection, std::uint64_t size, bool slow) {
  const std::string& pattern = PatternBuffer();
  const std::size_t chunk = slow ? kSlowChunk : kSendChunk;
  for (std::uint64_t sent = 0; sent < size;) {
    const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(chunk, size - sent));
    if (!SendAll(connection, pattern.data() + sent % kPatternPeriod, piece, stop_)) return false;
    sent += piece;
    if (slow) std::this_thread::sleep_for(kSlowPause);
  }
  return true;
}

void HttpServer::Serve(Socket connection) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequest) {
    const long got = ReceiveSome(connection, buffer, sizeof(buffer), kRequestTimeoutMs);
    if (got <= 0) return;
    request.append(buffer, static_cast<std::size_t>(got));
  }
  {
    std::lock_guard<std::mutex> hold(lock_);
    last_request_ = request;
  }
  const std::size_t path_start = request.find(' ') + 1;
  const std::string path = request.substr(path_start, request.find(' ', path_start) - path_start);

  std::string rest;
  if (After(path, "/file/", rest) || After(path, "/slow/", rest)) {
    const std::uint64_t size = Number(rest);
    const std::string head = Head(200, LengthHeader(size));
    if (SendAll(connection, head.data(), head.size(), stop_)) SendBody(connection, size, path[1] == 's');
  } else if (After(path, "/short/", rest)) {
    const std::uint64_t size = Number(rest);
    const std::string head = Head(200, LengthHeader(size));
    if (SendAll(connection, head.data(), head.size(), stop_)) SendBody(connection, size / 2, false);
  } else if (After(path, "/nolength/", rest)) {
    const std::string head = Head(200, "");
    if (SendAll(connection, head.data(), head.size(), stop_)) SendBody(connection, Number(rest), false);
  } else if (After(path, "/redirect/", rest)) {
    const std::string head = Head(302, "Location: /" + rest + "\r\n" + LengthHeader(0));
    SendAll(connection, head.data(), head.size(), stop_);
  } else {
    int status = 404;
    if (After(path, "/status/", rest)) status = static_cast<int>(Number(rest));
    const std::string body = "status " + std::to_string(status) + "\n";
    const std::string answer = Head(status, LengthHeader(body.size())) + body;
    SendAll(connection, answer.data(), answer.size(), stop_);
  }
}

}  // namespace testing_support
