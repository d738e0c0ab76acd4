// The latest-release request itself, through the launcher's one HTTP client (tools/http_get.h):
// GitHub's API headers, the check's own time-outs, and at most a little over 8 MiB of the body.
#ifndef ORVANE_LAUNCHER_UPDATE_RELEASE_FETCH_H
#define ORVANE_LAUNCHER_UPDATE_RELEASE_FETCH_H

#include <chrono>
#include <cstddef>
#include <string>

#include "launcher/update/release_api.h"

namespace launcher {

// The launcher's time-outs; tests pass shorter ones.
struct ReleaseCheckTimeouts {
  std::chrono::milliseconds resolve{8000};
  std::chrono::milliseconds connect{8000};
  std::chrono::milliseconds send{8000};
  std::chrono::milliseconds receive{15000};  // for the response and for each read of the body
};

// The body is read in pieces of this size until it ends or has grown past the cap.
inline constexpr std::size_t kReleaseReadPiece = 16384;
inline constexpr std::size_t kReleaseBodyCap = 8 * 1024 * 1024;

inline constexpr char kNoHttpStackMessage[] = "WinHTTP is not available.";
inline constexpr char kUnreachableMessage[] = "Could not reach GitHub (no internet connection?).";
inline constexpr char kInterruptedMessage[] = "The connection to GitHub was interrupted.";

struct ReleaseFetch {
  std::string failure;       // one of the messages above; empty when an answer was read
  unsigned long status = 0;  // the answer's HTTP status
  std::string body;          // the body, cut after the piece that took it past kReleaseBodyCap
};

// GET LatestReleasePath(api) with the API's Accept and version headers and this user agent.
ReleaseFetch FetchLatestRelease(const std::string& user_agent, const ReleaseApi& api,
                                const ReleaseCheckTimeouts& timeouts);

}  // namespace launcher

#endif
