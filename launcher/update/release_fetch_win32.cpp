// Windows: one synchronous WinHTTP session per check, with the system's automatic proxy settings
// and the stack's own redirect policy (never from https to http).
#include <windows.h>
#include <winhttp.h>

#include <string>

#include "launcher/platform/unique_handle_win32.h"
#include "launcher/platform/wide_text_win32.h"
#include "launcher/update/release_fetch.h"

namespace launcher {
namespace {

constexpr wchar_t kHeaders[] = L"Accept: application/vnd.github+json\r\nX-GitHub-Api-Version: 2022-11-28\r\n";

struct InternetTraits {
  using Type = HINTERNET;
  static Type Empty() { return nullptr; }
  static void Close(Type handle) { WinHttpCloseHandle(handle); }
};
using UniqueInternet = BasicUniqueHandle<InternetTraits>;

int Milliseconds(std::chrono::milliseconds timeout) { return static_cast<int>(timeout.count()); }

// The wait for the response's headers is bounded by the receive time-out as well: Windows bounds
// it separately (90 s by default), Wine not at all, and a server that accepts the request and
// never answers must end the check within the time-outs.
bool SetTimeouts(HINTERNET session, const ReleaseCheckTimeouts& timeouts) {
  DWORD response = static_cast<DWORD>(Milliseconds(timeouts.receive));
  return WinHttpSetTimeouts(session, Milliseconds(timeouts.resolve), Milliseconds(timeouts.connect),
                            Milliseconds(timeouts.send), Milliseconds(timeouts.receive)) &&
         WinHttpSetOption(session, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &response, sizeof(response));
}

DWORD StatusCode(HINTERNET request) {
  DWORD status = 0;
  DWORD size = sizeof(status);
  WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                      &status, &size, WINHTTP_NO_HEADER_INDEX);
  return status;
}

// False when a read failed; the body holds what arrived before.
bool ReadBody(HINTERNET request, std::string& body) {
  char piece[kReleaseReadPiece];
  for (;;) {
    DWORD got = 0;
    if (!WinHttpReadData(request, piece, sizeof(piece), &got)) return false;
    if (got == 0 || !AppendReleasePiece(body, piece, got)) return true;
  }
}

}  // namespace

ReleaseFetch FetchLatestRelease(const std::string& user_agent, const ReleaseApi& api,
                                const ReleaseCheckTimeouts& timeouts) {
  ReleaseFetch fetch;
  const UniqueInternet session(WinHttpOpen(WideFromUtf8(user_agent).c_str(), WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY,
                                           WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
  if (!session || !SetTimeouts(session.Get(), timeouts)) {
    fetch.failure = kNoHttpStackMessage;
    return fetch;
  }
  const UniqueInternet connect(WinHttpConnect(session.Get(), WideFromUtf8(api.host).c_str(), api.port, 0));
  const UniqueInternet request(
      connect
          ? WinHttpOpenRequest(connect.Get(), L"GET", WideFromUtf8(LatestReleasePath(api)).c_str(), nullptr,
                               WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, api.secure ? WINHTTP_FLAG_SECURE : 0)
          : nullptr);
  if (!request ||
      !WinHttpSendRequest(request.Get(), kHeaders, static_cast<DWORD>(-1L), WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
      !WinHttpReceiveResponse(request.Get(), nullptr)) {
    fetch.failure = kUnreachableMessage;
    return fetch;
  }
  fetch.status = StatusCode(request.Get());
  if (!ReadBody(request.Get(), fetch.body)) fetch.failure = kInterruptedMessage;
  return fetch;
}

}  // namespace launcher
