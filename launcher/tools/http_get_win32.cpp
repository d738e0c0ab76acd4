// Windows: WinHTTP, synchronous, with the system's automatic proxy settings and WinHTTP's own
// redirect handling: its default policy never goes from https to http, and it follows at most
// ten redirects (both are what the POSIX client does by hand). WinHTTP reports a connection
// closed early as an ordinary end of the body.
#include <windows.h>
#include <winhttp.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "launcher/platform/aligned_buffer.h"
#include "launcher/platform/unique_handle_win32.h"
#include "launcher/platform/utf8.h"
#include "launcher/platform/wide_text_win32.h"
#include "launcher/tools/http_get.h"
#include "launcher/tools/http_head_lines.h"

namespace launcher {
namespace {

constexpr DWORD kMaxHostUnits = 256;
constexpr DWORD kMaxPathUnits = 2048;

struct InternetTraits {
  using Type = HINTERNET;
  static Type Empty() { return nullptr; }
  static void Close(Type handle) { WinHttpCloseHandle(handle); }
};
using UniqueInternet = BasicUniqueHandle<InternetTraits>;

struct CrackedAddress {
  std::wstring host;
  std::wstring path;  // with the query: extra information is not asked for separately
  INTERNET_PORT port = 0;
  bool secure = false;
};

std::optional<CrackedAddress> Crack(const std::string& url) {
  const std::optional<std::u16string> utf16 = Utf8ToUtf16(url);
  if (!utf16) return std::nullopt;
  const std::wstring wide(utf16->begin(), utf16->end());
  std::vector<wchar_t> host(kMaxHostUnits + 1), path(kMaxPathUnits + 1);
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof(parts);
  parts.lpszHostName = host.data();
  parts.dwHostNameLength = static_cast<DWORD>(host.size());
  parts.lpszUrlPath = path.data();
  parts.dwUrlPathLength = static_cast<DWORD>(path.size());
  if (!WinHttpCrackUrl(wide.c_str(), 0, 0, &parts)) return std::nullopt;
  if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) return std::nullopt;
  if (parts.dwHostNameLength == 0) return std::nullopt;
  CrackedAddress cracked;
  cracked.host.assign(host.data(), parts.dwHostNameLength);
  cracked.path.assign(path.data(), parts.dwUrlPathLength);
  cracked.port = parts.nPort;
  cracked.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
  return cracked;
}

int Milliseconds(std::chrono::milliseconds timeout) { return static_cast<int>(timeout.count()); }

// The wait for the response's headers is bounded by the receive time-out as well: Windows bounds
// it separately (90 s by default), Wine not at all, and a server that accepts and never answers
// must end the request as surely as one that stops in the middle of the body.
bool SetOptions(HINTERNET session, const HttpOptions& options) {
  DWORD response_timeout = static_cast<DWORD>(Milliseconds(options.receive_timeout));
  return WinHttpSetTimeouts(session, Milliseconds(options.resolve_timeout), Milliseconds(options.connect_timeout),
                            Milliseconds(options.send_timeout), Milliseconds(options.receive_timeout)) &&
         WinHttpSetOption(session, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &response_timeout,
                          sizeof(response_timeout));
}

std::wstring RequestHeaders(const HttpRequest& request) {
  std::wstring headers;
  for (const std::string& line : request.headers) headers += WideFromUtf8(line) + L"\r\n";
  if (request.range_from) {
    headers += L"Range: bytes=" + std::to_wstring(*request.range_from) + L"-\r\n";
    if (!request.if_range.empty()) headers += L"If-Range: " + WideFromUtf8(request.if_range) + L"\r\n";
  }
  return headers;
}

// The raw headers of the final answer, as one block of CRLF-ended lines.
std::string RawHeaders(HINTERNET request) {
  DWORD size = 0;
  WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER,
                      &size, WINHTTP_NO_HEADER_INDEX);
  if (size == 0) return {};
  std::vector<wchar_t> text(size / sizeof(wchar_t) + 1);
  if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, text.data(), &size,
                           WINHTTP_NO_HEADER_INDEX)) {
    return {};
  }
  return Utf8FromWide(std::wstring(text.data()));  // the buffer ends with a null either way
}

// Told of every redirect WinHTTP follows, so that the last one names the address that answered
// (Wine's WINHTTP_OPTION_URL still names the first, and Wine tells the Location as it was sent).
void CALLBACK OnRedirect(HINTERNET, DWORD_PTR context, DWORD status, LPVOID information, DWORD) {
  if (status != WINHTTP_CALLBACK_STATUS_REDIRECT || context == 0 || information == nullptr) return;
  std::string& url = *reinterpret_cast<std::string*>(context);
  url = ResolvedLocation(url, Utf8FromWide(static_cast<const wchar_t*>(information)));
}

struct Connection {
  UniqueInternet session;
  UniqueInternet connect;
  UniqueInternet request;
  std::string url;  // the address asked, and after each redirect the one it led to
};

// Session, connection, request, response; the failure when any of them cannot be had.
HttpFailure Open(const CrackedAddress& address, const HttpRequest& request, const HttpOptions& options, Connection& c) {
  const std::wstring agent = WideFromUtf8(request.user_agent.empty() ? kDownloadUserAgent : request.user_agent);
  c.session.Reset(WinHttpOpen(agent.c_str(), WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_NO_PROXY_NAME,
                              WINHTTP_NO_PROXY_BYPASS, 0));
  if (!c.session || !SetOptions(c.session.Get(), options)) return HttpFailure::NoStack;
  c.connect.Reset(WinHttpConnect(c.session.Get(), address.host.c_str(), address.port, 0));
  if (c.connect) {
    c.request.Reset(WinHttpOpenRequest(c.connect.Get(), L"GET", address.path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                       WINHTTP_DEFAULT_ACCEPT_TYPES, address.secure ? WINHTTP_FLAG_SECURE : 0));
  }
  const std::wstring headers = RequestHeaders(request);
  if (c.request) WinHttpSetStatusCallback(c.request.Get(), OnRedirect, WINHTTP_CALLBACK_FLAG_REDIRECT, 0);
  if (!c.request ||
      !WinHttpSendRequest(c.request.Get(), headers.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : headers.c_str(),
                          headers.empty() ? 0 : static_cast<DWORD>(-1L), WINHTTP_NO_REQUEST_DATA, 0, 0,
                          reinterpret_cast<DWORD_PTR>(&c.url)) ||
      !WinHttpReceiveResponse(c.request.Get(), nullptr)) {
    return HttpFailure::NoConnection;
  }
  return HttpFailure::None;
}

// Streams the body to the receiver until it ends.
HttpFailure ReadBody(HINTERNET request, const HttpRequest& asked, HttpReceiver& receiver, const CancelFn& cancel) {
  const DWORD piece = static_cast<DWORD>(asked.read_piece);
  AlignedBuffer buffer(piece);
  std::memset(buffer.data(), 0, buffer.size());
  std::size_t total = 0;
  for (;;) {
    if (Cancelled(cancel)) return HttpFailure::Cancelled;
    DWORD got = 0;
    if (!WinHttpReadData(request, buffer.data(), piece, &got)) return HttpFailure::Interrupted;
    if (got == 0) return HttpFailure::None;
    if (!receiver.Body(buffer.data(), got)) return HttpFailure::Stopped;
    total += got;
    if (asked.body_cap != 0 && total > asked.body_cap) return HttpFailure::None;
  }
}

}  // namespace

HttpResult HttpGet(const HttpRequest& request, HttpReceiver& receiver, const CancelFn& cancel,
                   const HttpOptions& options) {
  HttpResult result;
  const std::optional<CrackedAddress> address = Crack(request.url);
  if (!address) {
    result.failure = HttpFailure::BadAddress;
    return result;
  }
  Connection connection;
  connection.url = request.url;
  result.failure = Open(*address, request, options, connection);
  if (result.failure != HttpFailure::None) return result;
  HeadLines lines;
  lines.AddBlock(RawHeaders(connection.request.Get()));
  result.head = lines.Head(connection.url);
  // A redirect still standing is one the policy refused or one past the last allowed hop.
  if (IsRedirectStatus(result.head.status) && !lines.Value("Location").empty()) {
    result.failure = HttpFailure::NoConnection;
    return result;
  }
  if (result.head.status == 206 && !request.range_from) {
    result.failure = HttpFailure::Unasked;
    return result;
  }
  result.head_seen = true;
  if (!receiver.Head(result.head)) {
    result.failure = HttpFailure::Stopped;
    return result;
  }
  result.failure = ReadBody(connection.request.Get(), request, receiver, cancel);
  return result;
}

}  // namespace launcher
