// Fetches one file over HTTPS (or HTTP) into place: the body streams into "<destination>.part",
// which replaces the destination only when it arrived whole. Digests are the callers' business.
//
// A download may continue what an earlier attempt left, for files the caller checks against a
// pinned digest afterwards (whatever bytes are reused, the whole file is checked before it is
// used). Such a download keeps its part file when it breaks off (a lost connection, a time-out,
// a cancel, a killed process), with a record beside it ("<destination>.part.resume"). The next
// one to the same address asks for the rest only ("Range" with "If-Range" the validator), and
// appends it when the answer is a 206 for exactly that rest of the same file; any other answer
// (a 200 for a server that ignores ranges or a file that changed, a 416, a Content-Range that
// does not fit the record) starts over from nothing.
#ifndef ORVANE_LAUNCHER_TOOLS_DOWNLOAD_H
#define ORVANE_LAUNCHER_TOOLS_DOWNLOAD_H

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "launcher/platform/callbacks.h"
#include "launcher/tools/http_get.h"

namespace launcher {

// The time-outs (and, on POSIX, the trusted certificates) of a download.
using DownloadOptions = HttpOptions;

// Called once when a download continues at `from` bytes, before the first byte of the rest.
using ResumeFn = std::function<void(std::uint64_t from)>;

// progress: required; (bytes in the file, the whole file's size or 0) after every chunk.
// cancel: may be empty; asked before every read.
// error: a message for the player on failure; untouched on success.
// On failure nothing is left behind and an existing destination is as it was.
bool DownloadFile(const std::string& url, const std::filesystem::path& dest, const ProgressFn& progress,
                  const CancelFn& cancel, std::string& error, const DownloadOptions& options = DownloadOptions());

// DownloadFile that continues what an earlier attempt left and, when it breaks off, keeps what it
// has for the next (see above). `resumed` may be empty. Progress counts the bytes already there.
bool DownloadFileResuming(const std::string& url, const std::filesystem::path& dest, const ProgressFn& progress,
                          const CancelFn& cancel, const ResumeFn& resumed, std::string& error,
                          const DownloadOptions& options = DownloadOptions());

// A download with the default options, as a value: true when the destination holds the whole
// body; else `error` says why. `resume` empty: DownloadFile; otherwise DownloadFileResuming,
// told through `resume` when it continues.
using DownloadFn =
    std::function<bool(const std::string& url, const std::filesystem::path& dest, const ProgressFn& progress,
                       const CancelFn& cancel, const ResumeFn& resume, std::string& error)>;

}  // namespace launcher

#endif
