// The digests orvane-cli accepts the game and the title update by. The product's orvane-cli has
// the ones the launcher was configured with (empty by default); a second, test-only build of the
// same sources is linked with the digests of our test fixtures instead (testing/), so that builds
// can be run end to end here. The command line has no way to change them.
#ifndef ORVANE_CLI_RELEASE_DIGESTS_H
#define ORVANE_CLI_RELEASE_DIGESTS_H

#include "launcher/content/expected_digests.h"

namespace cli {

launcher::ExpectedDigests ReleaseDigests();

}  // namespace cli

#endif
