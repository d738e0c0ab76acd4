// Fetches one file over HTTPS (or HTTP) into place: the body streams into "<destination>.part",
// which replaces the destination only when it arrived whole. Digests are the callers' business.
#ifndef ORVANE_LAUNCHER_TOOLS_DOWNLOAD_H
#define ORVANE_LAUNCHER_TOOLS_DOWNLOAD_H

#include <filesystem>
#include <string>

#include "launcher/tools/callbacks.h"

namespace launcher {

// progress: required; (bytes received, Content-Length or 0) after every chunk.
// cancel: may be empty; asked before every read.
// error: a message for the player on failure; untouched on success.
// On failure nothing is left behind and an existing destination is as it was.
bool DownloadFile(const std::string& url, const std::filesystem::path& dest, const ProgressFn& progress,
                  const CancelFn& cancel, std::string& error);

}  // namespace launcher

#endif
