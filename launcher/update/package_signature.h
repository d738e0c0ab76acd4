// The self-install's check of the release key's signature, between the digest check and the
// unpack. A build with a release key installs only a package whose signature (the asset named as
// the package and ".sig") signs the package's SHA-256 with that key; the release service's own
// digest only shows that the download is what was uploaded, not who uploaded it. A development
// build (no key) checks nothing.
#ifndef ORVANE_LAUNCHER_UPDATE_PACKAGE_SIGNATURE_H
#define ORVANE_LAUNCHER_UPDATE_PACKAGE_SIGNATURE_H

#include <filesystem>
#include <string>

#include "launcher/update/release_info.h"
#include "launcher/update/update_environment.h"

namespace launcher {

// False in a build with a release key when the release lists no signature beside its package, with
// `error` saying so. Asked before the package is downloaded: a player is not made to wait for a
// download that could not be installed.
bool ReleaseIsSigned(const UpdateEnvironment& environment, const ReleaseInfo& release, std::string& error);

// True when the package may be installed. Otherwise `error` says why: the release has no
// signature; the signature's download failed (its message; the package stays for the next
// attempt); or the signature is not the key's over this package, or cannot be read, in which
// case the package and the signature are deleted. Nothing is written anywhere else.
bool PackageSigned(const UpdateEnvironment& environment, const ReleaseInfo& release,
                   const std::filesystem::path& package, std::string& error);

}  // namespace launcher

#endif
