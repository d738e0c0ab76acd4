// The texts a failed download gives the player, the same on every platform.
#ifndef ORVANE_LAUNCHER_TOOLS_DOWNLOAD_MESSAGES_H
#define ORVANE_LAUNCHER_TOOLS_DOWNLOAD_MESSAGES_H

#include <filesystem>
#include <string>

#include "launcher/platform/utf8.h"

namespace launcher {

inline std::string BadAddressMessage(const std::string& url) { return "Bad download address: " + url; }
inline std::string StartFailedMessage() { return "Could not start the download (WinHTTP)."; }
// Also given for an untrusted certificate or a redirect that may not be followed, so the text only
// suggests a cause.
inline std::string NoConnectionMessage(const std::string& url) { return "Download failed (no connection?): " + url; }
inline std::string HttpStatusMessage(unsigned long status, const std::string& url) {
  return "Download failed (HTTP " + std::to_string(status) + "): " + url;
}
// For a transfer that broke off after its answer had begun, unlike NoConnectionMessage, which also
// covers getting no answer at all.
inline std::string InterruptedMessage(const std::string& url) { return "Download interrupted: " + url; }
inline std::string IncompleteMessage(const std::string& url) { return "Download incomplete: " + url; }
inline std::string CancelledMessage() { return "Cancelled."; }
// Callers pass the final destination even when it was the part file that could not be written.
inline std::string SaveFailedMessage(const std::filesystem::path& dest) { return "Could not save " + PathToUtf8(dest); }

}  // namespace launcher

#endif
