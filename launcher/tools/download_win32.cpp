// Windows: WinHTTP, synchronous, with the system's automatic proxy settings, the stack's own
// redirect policy and the time-outs of the options (by default the stack's own, made explicit).
// WinHTTP reports a connection closed early as an ordinary end of the body; the completeness test
// catches that.
#include <windows.h>
#include <winhttp.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "launcher/platform/aligned_buffer.h"
#include "launcher/platform/unique_handle_win32.h"
#include "launcher/platform/utf8.h"
#include "launcher/tools/download.h"
#include "launcher/tools/download_messages.h"
#include "launcher/tools/part_file.h"

namespace launcher {
namespace {

constexpr DWORD kChunkBytes = 1 << 20;
constexpr DWORD kMaxHostUnits = 256;
constexpr DWORD kMaxPathUnits = 2048;
constexpr wchar_t kUserAgent[] = L"Orvane-launcher/1.0";
constexpr int kNoResolveTimeout = 0;  // the stack's default: name resolution is not bounded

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

DWORD StatusCode(HINTERNET request) {
  DWORD status = 0;
  DWORD size = sizeof(status);
  WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                      &status, &size, WINHTTP_NO_HEADER_INDEX);
  return status;
}

// The Content-Length as a number; 0 when the header is missing or unreadable.
std::uint64_t ContentLength(HINTERNET request) {
  wchar_t text[32] = {};  // 64 bytes
  DWORD size = sizeof(text);
  if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_CONTENT_LENGTH, WINHTTP_HEADER_NAME_BY_INDEX, text, &size,
                           WINHTTP_NO_HEADER_INDEX)) {
    return 0;
  }
  std::uint64_t value = 0;
  for (const wchar_t* c = text; *c >= L'0' && *c <= L'9'; ++c) value = value * 10 + static_cast<unsigned>(*c - L'0');
  return value;
}

struct Connection {
  UniqueInternet session;
  UniqueInternet connect;
  UniqueInternet request;
};

int Milliseconds(std::chrono::milliseconds timeout) { return static_cast<int>(timeout.count()); }

// The wait for the response's headers is bounded by the receive time-out as well: Windows bounds
// it separately (90 s by default), Wine not at all, and a server that accepts and never answers
// must end the download as surely as one that stops in the middle of the body.
bool SetTimeouts(HINTERNET session, const DownloadOptions& options) {
  DWORD response_timeout = static_cast<DWORD>(Milliseconds(options.receive_timeout));
  return WinHttpSetTimeouts(session, kNoResolveTimeout, Milliseconds(options.connect_timeout),
                            Milliseconds(options.send_timeout), Milliseconds(options.receive_timeout)) &&
         WinHttpSetOption(session, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &response_timeout,
                          sizeof(response_timeout));
}

// Session, connection, request, response. Sets the error and returns false when any step fails.
bool Open(const CrackedAddress& address, const std::string& url, const DownloadOptions& options, Connection& c,
          std::string& error) {
  c.session.Reset(
      WinHttpOpen(kUserAgent, WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
  if (!c.session || !SetTimeouts(c.session.Get(), options)) {
    error = StartFailedMessage();
    return false;
  }
  c.connect.Reset(WinHttpConnect(c.session.Get(), address.host.c_str(), address.port, 0));
  if (c.connect) {
    c.request.Reset(WinHttpOpenRequest(c.connect.Get(), L"GET", address.path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                       WINHTTP_DEFAULT_ACCEPT_TYPES, address.secure ? WINHTTP_FLAG_SECURE : 0));
  }
  if (!c.request ||
      !WinHttpSendRequest(c.request.Get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
      !WinHttpReceiveResponse(c.request.Get(), nullptr)) {
    error = NoConnectionMessage(url);
    return false;
  }
  return true;
}

// Streams the body into the part file. False with the error set when it stopped early.
bool ReadBody(HINTERNET request, const std::string& url, const std::filesystem::path& dest, PartFile& part,
              std::uint64_t total, const ProgressFn& progress, const CancelFn& cancel, std::uint64_t& received,
              std::string& error) {
  AlignedBuffer buffer(kChunkBytes);
  std::memset(buffer.data(), 0, buffer.size());
  for (;;) {
    if (Cancelled(cancel)) {
      error = CancelledMessage();
      return false;
    }
    DWORD got = 0;
    if (!WinHttpReadData(request, buffer.data(), kChunkBytes, &got)) {
      error = InterruptedMessage(url);
      return false;
    }
    if (got == 0) return true;
    if (!part.Write(buffer.data(), got)) {
      error = SaveFailedMessage(dest);
      return false;
    }
    received += got;
    if (progress) progress(received, total);
  }
}

}  // namespace

bool DownloadFile(const std::string& url, const std::filesystem::path& dest, const ProgressFn& progress,
                  const CancelFn& cancel, std::string& error, const DownloadOptions& options) {
  const std::optional<CrackedAddress> address = Crack(url);
  if (!address) {
    error = BadAddressMessage(url);
    return false;
  }
  Connection connection;
  if (!Open(*address, url, options, connection, error)) return false;
  const DWORD status = StatusCode(connection.request.Get());
  if (status != 200) {
    error = HttpStatusMessage(status, url);
    return false;
  }
  const std::uint64_t total = ContentLength(connection.request.Get());
  PartFile part(dest);
  if (!part.Open()) {
    error = SaveFailedMessage(dest);
    return false;
  }
  std::uint64_t received = 0;
  const bool read = ReadBody(connection.request.Get(), url, dest, part, total, progress, cancel, received, error);
  connection.request.Reset();
  connection.connect.Reset();
  connection.session.Reset();
  return read && part.Commit(url, received, total, error);
}

}  // namespace launcher
