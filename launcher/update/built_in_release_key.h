// The public half of Orvane's release key this build was made with (the build setting
// ORVANE_RELEASE_PUBLIC_KEY, in the text form of release_signature.h), or empty: a development
// build, whose self-updates check no signatures.
#ifndef ORVANE_LAUNCHER_UPDATE_BUILT_IN_RELEASE_KEY_H
#define ORVANE_LAUNCHER_UPDATE_BUILT_IN_RELEASE_KEY_H

#include <string_view>

namespace launcher {

std::string_view BuiltInReleaseKey();

}  // namespace launcher

#endif
