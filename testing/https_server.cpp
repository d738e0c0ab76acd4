/*
 * Connects a test to an HTTPS server that runs outside the test process. The two meet in a folder:
 * the constructor reads the port from it, and Answer writes whole responses into its "www" folder.
 */
#include "testing/https_server.h"

#include <cstdlib>
#include <stdexcept>

#include "testing/temp_dir.h"

namespace testing_support {

HttpsServer::HttpsServer() {
  const char* data = std::getenv("ORVANE_TEST_DATA");
  if (data == nullptr) throw std::runtime_error("ORVANE_TEST_DATA is not set: run the Https* tests through ctest");
  folder_ = std::filesystem::path(data) / "https";
  certificate_ = folder_ / "cert.pem";
  // Trailing line ends must go, since the port is pasted into the middle of a URL. A file holding
  // nothing else counts as no port.
  port_ = ReadFile(folder_ / "port");
  while (!port_.empty() && (port_.back() == '\n' || port_.back() == '\r')) port_.pop_back();
  if (port_.empty()) throw std::runtime_error("the https_server fixture is not running (no port file)");
}

std::string HttpsServer::Url(const std::string& name) const { return "https://127.0.0.1:" + port_ + "/" + name; }

void HttpsServer::Answer(const std::string& name, const std::string& response) const {
  WriteFile(folder_ / "www" / name, response);
}

std::string OkResponse(const std::string& body) {
  return "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string RedirectResponse(const std::string& location) {
  return "HTTP/1.0 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\n\r\n";
}

}  // namespace testing_support
