/*
 * Sends the latest-release GET through HttpGet and turns the result into a ReleaseFetch. The
 * receiver appends each piece straight to fetch.body, while the status and the kind of failure are
 * read from the result once HttpGet returns. An empty failure does not mean a good status: None
 * and Unasked leave it empty whatever the status is, so a caller has to look at both.
 */
#include "launcher/update/release_fetch.h"

#include "launcher/tools/http_get.h"

namespace launcher {
namespace {

class BodyReceiver final : public HttpReceiver {
 public:
  explicit BodyReceiver(std::string& body) : body_(body) {}
  bool Head(const HttpHead&) override { return true; }
  bool Body(const char* bytes, std::size_t count) override {
    body_.append(bytes, count);
    return true;
  }

 private:
  // Refers to the caller's string, which must outlive the receiver; FetchLatestRelease declares
  // fetch before it.
  std::string& body_;
};

HttpOptions OptionsOf(const ReleaseCheckTimeouts& timeouts) {
  HttpOptions options;
  options.resolve_timeout = timeouts.resolve;
  options.connect_timeout = timeouts.connect;
  options.send_timeout = timeouts.send;
  options.receive_timeout = timeouts.receive;
  return options;
}

}  // namespace

ReleaseFetch FetchLatestRelease(const std::string& user_agent, const ReleaseApi& api,
                                const ReleaseCheckTimeouts& timeouts) {
  ReleaseFetch fetch;
  HttpRequest request;
  request.url = LatestReleaseUrl(api);
  request.user_agent = user_agent;
  request.headers = {"Accept: application/vnd.github+json", "X-GitHub-Api-Version: 2022-11-28"};
  request.read_piece = kReleaseReadPiece;
  request.body_cap = kReleaseBodyCap;
  BodyReceiver receiver(fetch.body);
  const HttpResult result = HttpGet(request, receiver, {}, OptionsOf(timeouts));
  fetch.status = result.head.status;
  switch (result.failure) {
    case HttpFailure::None:
    case HttpFailure::Unasked:  // an answer, if a strange one: the answer's reader words it
      break;
    case HttpFailure::NoStack:
      fetch.failure = kNoHttpStackMessage;
      break;
    case HttpFailure::Interrupted:
      // What arrived before the break stays in fetch.body beside the message, since nothing clears
      // it.
      fetch.failure = kInterruptedMessage;
      break;
    case HttpFailure::BadAddress:  // an API without a host
    case HttpFailure::NoConnection:
    case HttpFailure::Cancelled:
    case HttpFailure::Stopped:
      fetch.failure = kUnreachableMessage;
      break;
  }
  return fetch;
}

}  // namespace launcher
