// One HTTP GET, the launcher's only way onto the network: WinHTTP on Windows (http_get_win32.cpp),
// libcurl in the POSIX layer (http_get_posix.cpp), set up so that both behave alike. Redirects are
// followed, but never from https to http at any hop of the chain; the system's proxy settings
// apply; every wait is bounded by the time-outs below; a body that ends before its Content-Length
// is an ordinary end (WinHTTP reports it so), which the caller's completeness test then judges.
// What the answer means, and what the player reads, is the caller's business.
#ifndef ORVANE_LAUNCHER_TOOLS_HTTP_GET_H
#define ORVANE_LAUNCHER_TOOLS_HTTP_GET_H

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "launcher/platform/callbacks.h"

namespace launcher {

// How long a request waits before it gives up on a server. The defaults are WinHTTP's documented
// ones, made explicit so that both platforms end a dead transfer alike; tests pass a second or two.
struct HttpOptions {
  // Name resolution; 0 leaves it unbounded, as WinHTTP does by default. POSIX bounds resolution and
  // connection together, by the sum of the two.
  std::chrono::milliseconds resolve_timeout{0};
  // Until the connection is made.
  std::chrono::milliseconds connect_timeout{60000};
  // For each send of the request. POSIX has no separate bound: the longer of this and the receive
  // time-out ends a request that cannot be sent, since no data flows either way.
  std::chrono::milliseconds send_timeout{30000};
  // Without a byte arriving, for the response and between pieces of the body. POSIX measures it as
  // a low-speed limit, in whole seconds, over libcurl's speed average of a few seconds, so a stall
  // right after fast data ends a few seconds later than this.
  std::chrono::milliseconds receive_timeout{30000};
#ifndef _WIN32
  // A PEM file of the certificates trusted instead of the system's; empty trusts the system's.
  // Only the POSIX layer has this (for tests against a server with a certificate made for them);
  // the Windows build always trusts exactly what Windows trusts.
  std::filesystem::path trusted_certificates;
#endif
};

// The user agent of a request that names none.
inline constexpr char kDownloadUserAgent[] = "Orvane-launcher/1.0";

struct HttpRequest {
  std::string url;
  std::string user_agent;            // empty: kDownloadUserAgent
  std::vector<std::string> headers;  // more request headers, each "Name: value"
  // When set, only the bytes from this offset on are asked for ("Range: bytes=N-"), and then
  // only while the file still has the validator `if_range` ("If-Range:"), when that is given.
  std::optional<std::uint64_t> range_from;
  std::string if_range;
  std::size_t read_piece = 1 << 20;  // the most one read hands over
  // 0: the whole body. Otherwise reading ends, as an ordinary end, after the piece that takes the
  // body past this many bytes.
  std::size_t body_cap = 0;
};

// The head of the final answer, after the redirects.
struct HttpHead {
  unsigned long status = 0;
  std::uint64_t content_length = 0;  // 0 when the header is missing or unreadable
  std::string etag;                  // the headers' values as sent; empty when missing
  std::string last_modified;
  std::string content_range;
  std::string final_url;  // the address that gave this answer
};

// Receives the final answer. Either function returning false ends the request (Stopped).
class HttpReceiver {
 public:
  virtual ~HttpReceiver() = default;
  // Once, before the first byte of the body.
  virtual bool Head(const HttpHead& head) = 0;
  virtual bool Body(const char* bytes, std::size_t count) = 0;
};

enum class HttpFailure {
  None,
  BadAddress,    // not an http or https address WinHTTP would take
  NoStack,       // the HTTP library could not be started (or, on POSIX, loaded)
  NoConnection,  // no final answer: no connection, no response in time, or a redirect not followed
  Unasked,       // a partial answer (206) to a request that asked for no range; `head` has its status
  Interrupted,   // the final answer's body broke off (a time-out, a reset connection)
  Cancelled,     // `cancel` said so
  Stopped,       // the receiver said so
};

struct HttpResult {
  HttpFailure failure = HttpFailure::None;
  bool head_seen = false;  // the receiver got the head
  HttpHead head;
};

// GET request.url. `cancel` (may be empty) is asked before every read of the body, while no data
// flows, and once more before the read that would find the end.
HttpResult HttpGet(const HttpRequest& request, HttpReceiver& receiver, const CancelFn& cancel,
                   const HttpOptions& options);

// The statuses whose Location is followed.
bool IsRedirectStatus(unsigned long status);

}  // namespace launcher

#endif
