// POSIX: libcurl, set up to behave as the Windows build's WinHTTP does: the proxy the environment
// names, redirects followed but never from https to http, WinHTTP's time-outs, and a body that
// ends before its Content-Length taken as an ordinary end.
#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "launcher/update/release_fetch.h"

namespace launcher {
namespace {

constexpr long kMaxRedirects = 10;

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using UniqueCurl = std::unique_ptr<CURL, CurlDeleter>;
using UniqueHeaders = std::unique_ptr<curl_slist, CurlDeleter>;

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Body {
  std::string& bytes;
  bool capped = false;
};

std::size_t OnBody(char* bytes, std::size_t, std::size_t count, void* context) {
  Body& body = *static_cast<Body*>(context);
  if (AppendReleasePiece(body.bytes, bytes, count)) return count;
  body.capped = true;
  return 0;  // ends the transfer; the body keeps what it has
}

// curl's low-speed time is in whole seconds; a time-out is never rounded down to none.
long WholeSeconds(std::chrono::milliseconds timeout) {
  return std::max<long>(1, static_cast<long>((timeout.count() + 999) / 1000));
}

UniqueHeaders ApiHeaders() {
  curl_slist* list = curl_slist_append(nullptr, "Accept: application/vnd.github+json");
  if (list != nullptr) {
    curl_slist* more = curl_slist_append(list, "X-GitHub-Api-Version: 2022-11-28");
    if (more == nullptr) curl_slist_free_all(list);
    list = more;
  }
  return UniqueHeaders(list);
}

void Configure(CURL* curl, const std::string& url, const std::string& user_agent, const ReleaseApi& api,
               const ReleaseCheckTimeouts& timeouts, curl_slist* headers, Body& body) {
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_USERAGENT, user_agent.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, api.secure ? "https" : "http,https");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // WinHTTP bounds name resolution and the connection separately; curl bounds the two together.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>((timeouts.resolve + timeouts.connect).count()));
  // No byte for this long, whether the request is being sent or the answer awaited or read: the
  // send and receive time-outs together, as curl has no separate bound for sending.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, WholeSeconds(std::max(timeouts.send, timeouts.receive)));
  curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, static_cast<long>(kReleaseReadPiece));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
}

}  // namespace

ReleaseFetch FetchLatestRelease(const std::string& user_agent, const ReleaseApi& api,
                                const ReleaseCheckTimeouts& timeouts) {
  ReleaseFetch fetch;
  InitCurlOnce();
  const UniqueCurl curl(curl_easy_init());
  const UniqueHeaders headers = ApiHeaders();
  if (!curl || !headers) {
    fetch.failure = kNoHttpStackMessage;
    return fetch;
  }
  if (api.host.empty()) {  // curl would read the path as the host
    fetch.failure = kUnreachableMessage;
    return fetch;
  }
  Body body{fetch.body};
  Configure(curl.get(), LatestReleaseUrl(api), user_agent, api, timeouts, headers.get(), body);
  const CURLcode result = curl_easy_perform(curl.get());
  long status = 0;
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
  fetch.status = static_cast<unsigned long>(status);
  // A connection closed before Content-Length bytes is an ordinary end for WinHTTP.
  const bool ended = result == CURLE_OK || result == CURLE_PARTIAL_FILE || (result == CURLE_WRITE_ERROR && body.capped);
  // Without an answer (none at all, or only a redirect that led nowhere) GitHub was not reached;
  // after one, the body broke off.
  const bool answered = status != 0 && (status < 300 || status >= 400);
  if (!ended) fetch.failure = answered ? kInterruptedMessage : kUnreachableMessage;
  return fetch;
}

}  // namespace launcher
