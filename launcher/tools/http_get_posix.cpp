// POSIX: libcurl, set up to behave as the Windows build's WinHTTP does. Redirects are followed
// here, hop by hop, so that every hop can be judged; the proxy is the one the environment names.
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "launcher/platform/utf8.h"
#include "launcher/tools/curl_library_posix.h"
#include "launcher/tools/http_get.h"
#include "launcher/tools/http_head_lines.h"

namespace launcher {
namespace {

constexpr long kMaxRedirects = 10;
constexpr std::size_t kMaxHostUnits = 256;
constexpr std::size_t kMaxPathUnits = 2048;

struct CurlDeleter {
  const CurlLibrary* curl;
  void operator()(CURLU* url) const { curl->url_cleanup(url); }
  void operator()(char* text) const { curl->free(text); }
  void operator()(CURL* handle) const { curl->easy_cleanup(handle); }
  void operator()(curl_slist* list) const { curl->slist_free_all(list); }
};
template <typename T>
using CurlPtr = std::unique_ptr<T, CurlDeleter>;

std::size_t Utf16Length(const std::string& utf8) {
  const std::optional<std::u16string> wide = Utf8ToUtf16(utf8);
  return wide ? wide->size() : 0;
}

CurlPtr<char> Part(const CurlLibrary& curl, CURLU* url, CURLUPart which) {
  char* text = nullptr;
  if (curl.url_get(url, which, &text, 0) != CURLUE_OK) return CurlPtr<char>(nullptr, {&curl});
  return CurlPtr<char>(text, {&curl});
}

// curl reads "http:/x" and "http:///x" as addresses of the host "x"; WinHttpCrackUrl, like the
// player, sees no host in them.
bool HostFollowsScheme(const std::string& url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string::npos || url.compare(colon, 3, "://") != 0) return false;
  const std::size_t host = colon + 3;
  return host < url.size() && url[host] != '/' && url[host] != '\\';
}

// The scheme of an address curl accepts, lower case; none for anything else.
std::optional<std::string> Scheme(const CurlLibrary& curl, const std::string& url) {
  const CurlPtr<CURLU> parsed(curl.url(), {&curl});
  if (!parsed || curl.url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
  const CurlPtr<char> scheme = Part(curl, parsed.get(), CURLUPART_SCHEME);
  if (!scheme) return std::nullopt;
  return std::string(scheme.get());
}

// The address as WinHttpCrackUrl would take it: valid UTF-8, http or https, a host of at most 256
// and a path with its query of at most 2048 UTF-16 units. Sets `secure` for https.
bool CrackAddress(const CurlLibrary& curl, const std::string& url, bool& secure) {
  if (!Utf8ToUtf16(url) || !HostFollowsScheme(url)) return false;
  const CurlPtr<CURLU> parsed(curl.url(), {&curl});
  if (!parsed || curl.url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
  const CurlPtr<char> scheme = Part(curl, parsed.get(), CURLUPART_SCHEME);
  const CurlPtr<char> host = Part(curl, parsed.get(), CURLUPART_HOST);
  const CurlPtr<char> path = Part(curl, parsed.get(), CURLUPART_PATH);
  const CurlPtr<char> query = Part(curl, parsed.get(), CURLUPART_QUERY);
  if (!scheme || !host || host.get()[0] == '\0') return false;
  const std::string scheme_text = scheme.get();
  if (scheme_text != "http" && scheme_text != "https") return false;
  std::string path_text = path ? path.get() : "";
  if (query) path_text += std::string("?") + query.get();
  secure = scheme_text == "https";
  return Utf16Length(host.get()) <= kMaxHostUnits && Utf16Length(path_text) <= kMaxPathUnits;
}

// One request's state, shared with curl's callbacks.
struct Exchange {
  Exchange(const CurlLibrary& library, const HttpRequest& asked, HttpReceiver& to, const CancelFn& cancelled)
      : curl(library), request(asked), receiver(to), cancel(cancelled), hop(asked.url) {}

  const CurlLibrary& curl;
  const HttpRequest& request;
  HttpReceiver& receiver;
  const CancelFn& cancel;
  std::string hop;        // the address asked now
  HeadLines lines;        // the headers of the answer being read
  bool redirect = false;  // that answer is a redirect: its body is not the file
  HttpHead head;
  bool head_seen = false;
  std::size_t body_bytes = 0;
  bool capped = false;
  HttpFailure stop = HttpFailure::None;  // why a callback ended the transfer
};

// The end of an answer's headers: a redirect is followed; anything else is the final answer.
bool EndOfHeaders(Exchange& x) {
  if (x.lines.status() < 200) return true;  // an interim answer; the real one follows
  if (IsRedirectStatus(x.lines.status()) && !x.lines.Value("Location").empty()) {
    x.redirect = true;
    return true;
  }
  x.head = x.lines.Head(x.hop);
  if (x.head.status == 206 && !x.request.range_from) {
    x.stop = HttpFailure::Unasked;
    return false;
  }
  x.head_seen = true;
  if (x.receiver.Head(x.head)) return true;
  x.stop = HttpFailure::Stopped;
  return false;
}

std::size_t OnHeader(char* bytes, std::size_t, std::size_t count, void* context) {
  Exchange& x = *static_cast<Exchange*>(context);
  std::string line(bytes, count);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (line.rfind("HTTP/", 0) == 0) x.redirect = false;
  if (!x.lines.Add(line)) return count;
  return EndOfHeaders(x) ? count : 0;
}

std::size_t OnBody(char* bytes, std::size_t, std::size_t count, void* context) {
  Exchange& x = *static_cast<Exchange*>(context);
  if (x.redirect) return count;
  if (!x.head_seen) {
    x.stop = HttpFailure::NoConnection;
    return 0;
  }
  if (Cancelled(x.cancel)) {  // the question asked before every read
    x.stop = HttpFailure::Cancelled;
    return 0;
  }
  if (!x.receiver.Body(bytes, count)) {
    x.stop = HttpFailure::Stopped;
    return 0;
  }
  x.body_bytes += count;
  if (x.request.body_cap == 0 || x.body_bytes <= x.request.body_cap) return count;
  x.capped = true;
  return 0;  // ends the transfer; what was read stands
}

// Also asked while no data flows, so that a stalled server does not hold off a cancel.
int OnTick(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  Exchange& x = *static_cast<Exchange*>(context);
  if (!Cancelled(x.cancel)) return 0;
  x.stop = HttpFailure::Cancelled;
  return 1;
}

// curl's low-speed time is in whole seconds; a time-out is never rounded down to none.
long WholeSeconds(std::chrono::milliseconds timeout) {
  return std::max<long>(1, static_cast<long>((timeout.count() + 999) / 1000));
}

CurlPtr<curl_slist> RequestHeaders(const CurlLibrary& curl, const HttpRequest& request, bool& ok) {
  std::vector<std::string> lines = request.headers;
  if (request.range_from && !request.if_range.empty()) lines.push_back("If-Range: " + request.if_range);
  CurlPtr<curl_slist> list(nullptr, {&curl});
  ok = true;
  for (const std::string& line : lines) {
    curl_slist* more = curl.slist_append(list.get(), line.c_str());
    if (more == nullptr) {
      ok = false;
      break;
    }
    list.release();
    list.reset(more);
  }
  return list;
}

void Configure(const CurlLibrary& curl, CURL* handle, const HttpOptions& options, const std::string& user_agent,
               const std::string& range, curl_slist* headers, Exchange& x) {
  curl.easy_setopt(handle, CURLOPT_USERAGENT, user_agent.c_str());
  curl.easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
  curl.easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  // A proxy's answer to CONNECT is not the server's: only the server's reaches the header callback.
  curl.easy_setopt(handle, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl.easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>((options.resolve_timeout + options.connect_timeout).count()));
  // Below one byte a second for this long: no data is coming, either way.
  curl.easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl.easy_setopt(handle, CURLOPT_LOW_SPEED_TIME,
                   WholeSeconds(std::max(options.send_timeout, options.receive_timeout)));
  if (!options.trusted_certificates.empty()) {
    curl.easy_setopt(handle, CURLOPT_CAINFO, options.trusted_certificates.c_str());
    curl.easy_setopt(handle, CURLOPT_CAPATH, nullptr);
  }
  if (headers != nullptr) curl.easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
  // A range of our own rather than curl's resume: curl would fail a 200 to a resumed request,
  // and a server that ignores ranges answers just that, with the whole file the caller can use.
  if (!range.empty()) curl.easy_setopt(handle, CURLOPT_RANGE, range.c_str());
  curl.easy_setopt(handle, CURLOPT_BUFFERSIZE, static_cast<long>(x.request.read_piece));
  curl.easy_setopt(handle, CURLOPT_HEADERFUNCTION, OnHeader);
  curl.easy_setopt(handle, CURLOPT_HEADERDATA, &x);
  curl.easy_setopt(handle, CURLOPT_WRITEFUNCTION, OnBody);
  curl.easy_setopt(handle, CURLOPT_WRITEDATA, &x);
  curl.easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, OnTick);
  curl.easy_setopt(handle, CURLOPT_XFERINFODATA, &x);
  curl.easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
}

// Each hop is judged on its own: a chain may go from http to https, but once on https it stays.
bool MayFollow(const CurlLibrary& curl, bool secure, const std::string& target) {
  const std::optional<std::string> scheme = Scheme(curl, target);
  if (!scheme) return false;
  return *scheme == "https" || (*scheme == "http" && !secure);
}

// What one perform of a hop came to: None to go on (to the next hop, or done).
HttpFailure Judge(CURLcode result, const Exchange& x) {
  if (x.stop != HttpFailure::None) return x.stop;
  if (result == CURLE_OK || x.capped) return HttpFailure::None;
  // A connection closed before Content-Length bytes is an ordinary end for WinHTTP; without a
  // length it is a broken transfer.
  if (result == CURLE_PARTIAL_FILE && x.head_seen && x.head.content_length != 0) return HttpFailure::None;
  return x.head_seen ? HttpFailure::Interrupted : HttpFailure::NoConnection;
}

// Asks the hops in turn until one gives the final answer.
HttpFailure FollowChain(const CurlLibrary& curl, CURL* handle, bool secure, Exchange& x) {
  for (long redirects = 0;; ++redirects) {
    curl.easy_setopt(handle, CURLOPT_URL, x.hop.c_str());
    x.lines = HeadLines();
    x.redirect = false;
    const HttpFailure failure = Judge(curl.easy_perform(handle), x);
    if (failure != HttpFailure::None) return failure;
    if (!x.redirect) return x.head_seen ? HttpFailure::None : HttpFailure::NoConnection;
    char* target = nullptr;  // owned by curl
    if (curl.easy_getinfo(handle, CURLINFO_REDIRECT_URL, &target) != CURLE_OK || target == nullptr ||
        redirects == kMaxRedirects || !MayFollow(curl, secure, target)) {
      return HttpFailure::NoConnection;
    }
    x.hop = target;
    secure = Scheme(curl, x.hop) == "https";
  }
}

}  // namespace

HttpResult HttpGet(const HttpRequest& request, HttpReceiver& receiver, const CancelFn& cancel,
                   const HttpOptions& options) {
  HttpResult result;
  const CurlLibrary* curl = Curl();
  bool secure = false;
  if (curl != nullptr && !CrackAddress(*curl, request.url, secure)) {
    result.failure = HttpFailure::BadAddress;
    return result;
  }
  const CurlPtr<CURL> handle(curl != nullptr ? curl->easy_init() : nullptr, {curl});
  bool headers_ok = false;
  const CurlPtr<curl_slist> headers =
      curl != nullptr ? RequestHeaders(*curl, request, headers_ok) : CurlPtr<curl_slist>(nullptr, {curl});
  if (!handle || !headers_ok) {
    result.failure = HttpFailure::NoStack;
    return result;
  }
  Exchange x(*curl, request, receiver, cancel);
  const std::string range = request.range_from ? std::to_string(*request.range_from) + "-" : std::string();
  Configure(*curl, handle.get(), options, request.user_agent.empty() ? kDownloadUserAgent : request.user_agent, range,
            headers.get(), x);
  result.failure = FollowChain(*curl, handle.get(), secure, x);
  // The question before the read that would have found the end.
  if (result.failure == HttpFailure::None && Cancelled(cancel)) result.failure = HttpFailure::Cancelled;
  result.head_seen = x.head_seen;
  result.head = x.head;
  return result;
}

}  // namespace launcher
