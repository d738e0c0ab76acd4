// What the release check read about the latest release: a failure message, or the release's
// version, page, notes and the launcher package to download with its size and SHA-256.
#ifndef ORVANE_LAUNCHER_UPDATE_RELEASE_INFO_H
#define ORVANE_LAUNCHER_UPDATE_RELEASE_INFO_H

#include <cstdint>
#include <string>

namespace launcher {

struct ReleaseInfo {
  int outcome = 0;               // 0: the check failed; 1: a release was read
  std::string message;           // UTF-8 failure text when outcome is 0, else empty
  std::string version;           // the tag without its leading non-digits: v1.2.0 gives 1.2.0
  std::string page;              // the release's web page
  std::string notes;             // the release's body text
  std::string asset_url;         // the launcher package; empty when the release has none
  std::string asset_sha256;      // 64 uppercase hexadecimal characters, or empty
  std::uint64_t asset_size = 0;  // bytes; 0 when unknown
};

}  // namespace launcher

#endif
