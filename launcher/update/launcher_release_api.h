// Where the launcher's own updater asks for releases and which release key it trusts. Both are
// chosen at link time, so that no build has a way to change them at run time except the test
// configuration of Orvane.exe:
//   launcher_release_api/github.cpp                 GitHub's REST API and the built-in release key:
//                                                   Orvane.exe and the tests
//   launcher_release_api/from_environment_win32.cpp the address in ORVANE_TEST_RELEASE_API and the
//                                                   key in ORVANE_TEST_RELEASE_KEY (none: a
//                                                   development build), and a record of the
//                                                   updater's texts: only the test configuration
// Neither is part of orvane_core; each program that makes a SelfUpdater compiles one of them in.
#ifndef ORVANE_LAUNCHER_UPDATE_LAUNCHER_RELEASE_API_H
#define ORVANE_LAUNCHER_UPDATE_LAUNCHER_RELEASE_API_H

#include <string>

#include "launcher/update/release_api.h"
#include "launcher/update/update_environment.h"

namespace launcher {

ReleaseApi LauncherReleaseApi();

// The release key's text (release_signature.h), or empty in a development build.
std::string LauncherReleaseKey();

// What sees the updater's texts: nothing in the product.
StatusWatchFn LauncherStatusWatch();

}  // namespace launcher

#endif
