// The release API the launcher's own updater asks. It is chosen at link time, so that no build has
// a way to change it at run time except the test configuration of Orvane.exe:
//   launcher_release_api/github.cpp                 GitHub's REST API: Orvane.exe and the tests
//   launcher_release_api/from_environment_win32.cpp the address in ORVANE_TEST_RELEASE_API: only
//                                                   the test configuration of Orvane.exe
// Neither is part of orvane_core; each program that makes a SelfUpdater compiles one of them in.
#ifndef ORVANE_LAUNCHER_UPDATE_LAUNCHER_RELEASE_API_H
#define ORVANE_LAUNCHER_UPDATE_LAUNCHER_RELEASE_API_H

#include "launcher/update/release_api.h"

namespace launcher {

ReleaseApi LauncherReleaseApi();

}  // namespace launcher

#endif
