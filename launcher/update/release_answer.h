// What GitHub's answer to the latest-release request says: the status decides whether there is a
// release at all, and a 200's body gives the tag, the notes and the launcher's own package.
#ifndef ORVANE_LAUNCHER_UPDATE_RELEASE_ANSWER_H
#define ORVANE_LAUNCHER_UPDATE_RELEASE_ANSWER_H

#include <cstdint>
#include <string>
#include <string_view>

#include "launcher/update/release_info.h"

namespace launcher {

// The launcher's package among a release's assets.
struct PackageAsset {
  std::string url;     // empty when no asset is named like the package
  std::string sha256;  // 64 uppercase hexadecimal characters, or empty
  std::uint64_t size = 0;
  std::string sig_url;  // the address of the asset named as the package and ".sig"; empty when there is none
};

// The first element of the "assets" array whose name starts with "Orvane" and ends with ".zip".
// Each asset's name, address, size and digest are members of its own object, in whatever order the
// service writes them; an asset whose "browser_download_url" is no string ends the search. The
// package's signature is the asset named as the package and ".sig", before or after it.
PackageAsset FindPackageAsset(std::string_view body);

// A digest as GitHub lists it ("sha256:" and 64 hexadecimal characters) in the launcher's form; empty
// for any other form.
std::string PackageDigest(std::string_view listed);

// The release an answer with this status and body describes, or the failure it means.
ReleaseInfo ReleaseFromAnswer(unsigned long status, std::string_view body);

}  // namespace launcher

#endif
