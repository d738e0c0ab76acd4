// What orvane-cli takes from the launcher's configuration rather than from its command line: the
// digests it accepts the game and the title update by, the tar program that unpacks the build
// tools and the unpack in process where that tar is missing, how free space is measured, and the
// release key `release verify` checks against. The product's orvane-cli has the launcher's own (the
// configured digests, empty by default, the system's tar, the launcher's unpack and the built-in
// release key). A second, test-only build of the same sources, orvane-cli-fixtures, is linked with
// the digests of our test fixtures, a tar the tests can hold up or take away and an unpack they can
// hold up (testing/cli_fixtures), so that builds can be run, killed and resumed end to end here;
// its builds are a few megabytes, so it does not ask the machine's drive for the launcher's 16 GB;
// its release key is the text in ORVANE_TEST_RELEASE_KEY, so that the tests can verify with a key
// they made. The command line has no way to change any of it.
#ifndef ORVANE_CLI_RELEASE_CONFIG_H
#define ORVANE_CLI_RELEASE_CONFIG_H

#include <filesystem>
#include <string>

#include "launcher/content/expected_digests.h"
#include "launcher/steps/step_services.h"

namespace cli {

launcher::ExpectedDigests ReleaseDigests();
std::filesystem::path ReleaseTarPath();
launcher::UnpackArchiveFn ReleaseUnpacker();
launcher::FreeBytesFn ReleaseFreeSpace();
// The release key's text (launcher/update/release_signature.h), or empty: a development build.
std::string ReleasePublicKey();

}  // namespace cli

#endif
