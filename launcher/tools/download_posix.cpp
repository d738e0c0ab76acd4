// POSIX: libcurl does the HTTP, set up to behave as the Windows build's WinHTTP does: redirects
// followed, but never from https to http at any hop of the chain; the proxy the environment
// names; WinHTTP's time-outs; and a body shorter than its Content-Length treated as an ordinary end
// that the completeness test then rejects.
#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

#include "launcher/platform/utf8.h"
#include "launcher/tools/download.h"
#include "launcher/tools/download_messages.h"
#include "launcher/tools/part_file.h"

namespace launcher {
namespace {

constexpr long kChunkBytes = 1 << 20;
constexpr long kMaxRedirects = 10;
constexpr std::size_t kMaxHostUnits = 256;
constexpr std::size_t kMaxPathUnits = 2048;
constexpr char kUserAgent[] = "Orvane-launcher/1.0";

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
  void operator()(char* text) const { curl_free(text); }
};
template <typename T>
using CurlPtr = std::unique_ptr<T, CurlDeleter>;

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t Utf16Length(const std::string& utf8) {
  const std::optional<std::u16string> wide = Utf8ToUtf16(utf8);
  return wide ? wide->size() : 0;
}

CurlPtr<char> Part(CURLU* url, CURLUPart which) {
  char* text = nullptr;
  if (curl_url_get(url, which, &text, 0) != CURLUE_OK) return nullptr;
  return CurlPtr<char>(text);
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
std::optional<std::string> Scheme(const std::string& url) {
  const CurlPtr<CURLU> parsed(curl_url());
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
  const CurlPtr<char> scheme = Part(parsed.get(), CURLUPART_SCHEME);
  if (!scheme) return std::nullopt;
  return std::string(scheme.get());
}

// The address as WinHttpCrackUrl would take it: valid UTF-8, http or https, a host of at most 256
// and a path with its query of at most 2048 UTF-16 units. Sets `secure` for https.
bool CrackAddress(const std::string& url, bool& secure) {
  if (!Utf8ToUtf16(url) || !HostFollowsScheme(url)) return false;
  const CurlPtr<CURLU> parsed(curl_url());
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
  const CurlPtr<char> scheme = Part(parsed.get(), CURLUPART_SCHEME);
  const CurlPtr<char> host = Part(parsed.get(), CURLUPART_HOST);
  const CurlPtr<char> path = Part(parsed.get(), CURLUPART_PATH);
  const CurlPtr<char> query = Part(parsed.get(), CURLUPART_QUERY);
  if (!scheme || !host || host.get()[0] == '\0') return false;
  const std::string scheme_text = scheme.get();
  if (scheme_text != "http" && scheme_text != "https") return false;
  std::string path_text = path ? path.get() : "";
  if (query) path_text += std::string("?") + query.get();
  secure = scheme_text == "https";
  return Utf16Length(host.get()) <= kMaxHostUnits && Utf16Length(path_text) <= kMaxPathUnits;
}

enum class Stop { None, Cancelled, HttpStatus, OpenFailed, WriteFailed };

struct Transfer {
  CURL* curl;
  PartFile& part;
  const ProgressFn& progress;
  const CancelFn& cancel;
  std::uint64_t received = 0;
  std::uint64_t total = 0;
  Stop stop = Stop::None;
};

long Status(CURL* curl) {
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

// Where the response just received sends us, when it is a redirect WinHTTP would follow.
std::optional<std::string> RedirectTarget(CURL* curl) {
  const long status = Status(curl);
  if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308) return std::nullopt;
  char* target = nullptr;  // owned by curl
  if (curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &target) != CURLE_OK || target == nullptr) return std::nullopt;
  return std::string(target);
}

// Each hop is judged on its own: a chain may go from http to https, but once on https it stays.
bool MayFollow(bool secure, const std::string& target) {
  const std::optional<std::string> scheme = Scheme(target);
  if (!scheme) return false;
  return *scheme == "https" || (*scheme == "http" && !secure);
}

// The body of the final response starts: only a 200 is written, into a fresh part file.
bool BeginBody(Transfer& t) {
  if (Status(t.curl) != 200) {
    t.stop = Stop::HttpStatus;
    return false;
  }
  curl_off_t length = -1;
  curl_easy_getinfo(t.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  t.total = length > 0 ? static_cast<std::uint64_t>(length) : 0;
  if (!t.part.Open()) {
    t.stop = Stop::OpenFailed;
    return false;
  }
  return true;
}

std::size_t OnBody(char* bytes, std::size_t, std::size_t count, void* context) {
  Transfer& t = *static_cast<Transfer*>(context);
  if (!t.part.is_open() && RedirectTarget(t.curl)) return count;  // a redirect's body is not the file
  if (!t.part.is_open() && !BeginBody(t)) return 0;
  if (Cancelled(t.cancel)) {  // the question asked before every read
    t.stop = Stop::Cancelled;
    return 0;
  }
  if (!t.part.Write(bytes, count)) {
    t.stop = Stop::WriteFailed;
    return 0;
  }
  t.received += count;
  if (t.progress) t.progress(t.received, t.total);
  return count;
}

// Also asked while no data flows, so that a stalled server does not hold off a cancel.
int OnTick(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  Transfer& t = *static_cast<Transfer*>(context);
  if (!Cancelled(t.cancel)) return 0;
  t.stop = Stop::Cancelled;
  return 1;
}

// curl's low-speed time is in whole seconds; a time-out is never rounded down to none.
long WholeSeconds(std::chrono::milliseconds timeout) {
  return std::max<long>(1, static_cast<long>((timeout.count() + 999) / 1000));
}

// Redirects are followed by DownloadFile itself, hop by hop, so that every hop can be judged.
void Configure(CURL* curl, const DownloadOptions& options, Transfer& transfer) {
  curl_easy_setopt(curl, CURLOPT_USERAGENT, kUserAgent);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connect_timeout.count()));
  // Below one byte a second for this long: no data is coming.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, WholeSeconds(options.receive_timeout));
  if (!options.trusted_certificates.empty()) {
    curl_easy_setopt(curl, CURLOPT_CAINFO, options.trusted_certificates.c_str());
    curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
  }
  curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, kChunkBytes);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnTick);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
}

// The message for a transfer that curl ended with an error, by how far it got.
std::string FailureMessage(const Transfer& t, const std::string& url, const std::filesystem::path& dest) {
  switch (t.stop) {
    case Stop::Cancelled:
      return CancelledMessage();
    case Stop::HttpStatus:
      return HttpStatusMessage(static_cast<unsigned long>(Status(t.curl)), url);
    case Stop::OpenFailed:
    case Stop::WriteFailed:
      return SaveFailedMessage(dest);
    case Stop::None:
      break;
  }
  const long status = Status(t.curl);
  if (t.part.is_open() || status == 200) return InterruptedMessage(url);
  if (status == 0 || (status >= 300 && status < 400)) return NoConnectionMessage(url);
  return HttpStatusMessage(static_cast<unsigned long>(status), url);
}

// Requests `url` and every redirect it leads to. False with the error set when a hop is refused.
bool FollowChain(CURL* curl, const std::string& url, bool secure, CURLcode& result, std::string& error) {
  std::string hop = url;
  for (long redirects = 0;; ++redirects) {
    curl_easy_setopt(curl, CURLOPT_URL, hop.c_str());
    result = curl_easy_perform(curl);
    const std::optional<std::string> target = result == CURLE_OK ? RedirectTarget(curl) : std::nullopt;
    if (!target) return true;
    if (redirects == kMaxRedirects || !MayFollow(secure, *target)) {
      error = NoConnectionMessage(url);
      return false;
    }
    secure = Scheme(*target) == "https";
    hop = *target;
  }
}

}  // namespace

bool DownloadFile(const std::string& url, const std::filesystem::path& dest, const ProgressFn& progress,
                  const CancelFn& cancel, std::string& error, const DownloadOptions& options) {
  bool secure = false;
  if (!CrackAddress(url, secure)) {
    error = BadAddressMessage(url);
    return false;
  }
  InitCurlOnce();
  const CurlPtr<CURL> curl(curl_easy_init());
  if (!curl) {
    error = StartFailedMessage();
    return false;
  }
  PartFile part(dest);
  Transfer transfer{curl.get(), part, progress, cancel};
  Configure(curl.get(), options, transfer);
  CURLcode result = CURLE_OK;
  if (!FollowChain(curl.get(), url, secure, result, error)) return false;
  // A connection closed before Content-Length bytes is an ordinary end for WinHTTP; the
  // completeness test below is what rejects it. Without a length it is a broken transfer.
  const bool ended = result == CURLE_OK || (result == CURLE_PARTIAL_FILE && transfer.total != 0);
  if (!ended) {
    error = FailureMessage(transfer, url, dest);
    return false;
  }
  if (!part.is_open() && !BeginBody(transfer)) {  // a response without a body never reached OnBody
    error = FailureMessage(transfer, url, dest);
    return false;
  }
  if (Cancelled(cancel)) {  // the question before the read that would have found the end
    error = CancelledMessage();
    return false;
  }
  return part.Commit(url, transfer.received, transfer.total, error);
}

}  // namespace launcher
