// Fetches one file over HTTPS (or HTTP) into place: the body streams into "<destination>.part",
// which replaces the destination only when it arrived whole. Digests are the callers' business.
#ifndef ORVANE_LAUNCHER_TOOLS_DOWNLOAD_H
#define ORVANE_LAUNCHER_TOOLS_DOWNLOAD_H

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "launcher/platform/callbacks.h"

namespace launcher {

// How long a download waits before it gives up on a server. The defaults are WinHTTP's documented
// ones, made explicit so that both platforms end a dead transfer alike; the launcher and
// orvane-cli use them, tests pass a second or two.
struct DownloadOptions {
  // Until the connection is made: "Download failed (no connection?): ".
  std::chrono::milliseconds connect_timeout{60000};
  // For each send of the request. POSIX has no separate bound: the receive time-out below covers
  // a request that cannot be sent as well, since no data flows either way.
  std::chrono::milliseconds send_timeout{30000};
  // Without a byte arriving, for the response and between pieces of the body: "Download failed
  // (no connection?): " before the response, "Download interrupted: " during the body. POSIX
  // measures it as a low-speed limit, in whole seconds, over libcurl's speed average of a few
  // seconds, so a stall right after fast data ends a few seconds later than this.
  std::chrono::milliseconds receive_timeout{30000};
#ifndef _WIN32
  // A PEM file of the certificates trusted instead of the system's; empty trusts the system's.
  // Only the POSIX layer has this (for tests against a server with a certificate made for them);
  // the Windows build always trusts exactly what Windows trusts.
  std::filesystem::path trusted_certificates;
#endif
};

// progress: required; (bytes received, Content-Length or 0) after every chunk.
// cancel: may be empty; asked before every read.
// error: a message for the player on failure; untouched on success.
// On failure nothing is left behind and an existing destination is as it was.
bool DownloadFile(const std::string& url, const std::filesystem::path& dest, const ProgressFn& progress,
                  const CancelFn& cancel, std::string& error, const DownloadOptions& options = DownloadOptions());

// DownloadFile with the default options, as a value: true when the destination holds the whole
// body; else `error` says why.
using DownloadFn = std::function<bool(const std::string& url, const std::filesystem::path& dest,
                                      const ProgressFn& progress, const CancelFn& cancel, std::string& error)>;

}  // namespace launcher

#endif
