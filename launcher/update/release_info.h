// What the release check read about the newest launcher release: either why the check failed, or
// the release's version, page, notes and the one download that is the launcher's own package.
#ifndef ORVANE_LAUNCHER_UPDATE_RELEASE_INFO_H
#define ORVANE_LAUNCHER_UPDATE_RELEASE_INFO_H

#include <cstdint>
#include <string>

namespace launcher {

struct ReleaseInfo {
  int outcome = 0;               // 0: the check failed; 1: a release was read
  std::string message;           // why the check failed (outcome 0), empty otherwise
  std::string version;           // the tag without its leading non-digits: v1.2.0 gives 1.2.0
  std::string page;              // the release's web page
  std::string notes;             // the release's body text, decoded
  std::string asset_url;         // the launcher package's download address; empty when none is attached
  std::string asset_sha256;      // 64 uppercase hexadecimal characters, or empty when none is listed
  std::uint64_t asset_size = 0;  // bytes; 0 when unknown
  std::string asset_sig_url;     // the address of the package's signature (its name and ".sig"), or empty
};

}  // namespace launcher

#endif
