// The HTTPS server the suites named Https* download from: openssl s_server on 127.0.0.1, started
// for the test run by the ctest fixture "https_server" (testing/https_server.sh) with a
// certificate made for that run and trusted by nothing. Its folder is found through the
// ORVANE_TEST_DATA variable ctest gives every test.
#ifndef ORVANE_TESTING_HTTPS_SERVER_H
#define ORVANE_TESTING_HTTPS_SERVER_H

#include <filesystem>
#include <string>

namespace testing_support {

class HttpsServer {
 public:
  HttpsServer();  // throws std::runtime_error when the fixture's server is not running

  // "https://127.0.0.1:PORT/" followed by the name.
  std::string Url(const std::string& name) const;
  // The server's certificate (PEM), for a test that trusts it.
  const std::filesystem::path& certificate() const { return certificate_; }
  // What the server sends for GET /name from now on: the whole response, status line, headers and
  // body, byte for byte.
  void Answer(const std::string& name, const std::string& response) const;

 private:
  std::filesystem::path folder_;
  std::filesystem::path certificate_;
  std::string port_;
};

// A whole 200 response with Content-Length for `body`.
std::string OkResponse(const std::string& body);
// A whole 302 response to `location`.
std::string RedirectResponse(const std::string& location);

}  // namespace testing_support

#endif
